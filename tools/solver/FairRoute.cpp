/*
 * Decides whether a script wins and forgives imprecise taps: it trims and optionally centres the
 * taps, replays them, then applies the window and jitter rules, stopping at the first failure with
 * a reason.
 */
#include "tools/solver/FairRoute.h"

#include <cstdio>

namespace solver {

// The playback is kept by reference and must outlive this object.
FairRoute::FairRoute(const Playback& playback, bool allStars, FairnessRules rules)
    : playback_(playback), allStars_(allStars), rules_(rules) {}

Proof FairRoute::Prove(std::vector<Tap> taps, bool centre) const {
    Proof p;
    WindowMeter meter(playback_, allStars_, rules_.windows);
    // Taps after the win do nothing: a found route may end in an air tap the level never saw.
    Playback::Outcome first = playback_.Replay({taps})[0];
    if (first.won)
        while (!taps.empty() && taps.back().t >= first.seconds) taps.pop_back();
    if (centre)
        meter.Centre(taps);
    else
        for (Tap& t : taps) t.earliest = t.latest = NAN;
    // Replayed again because trimming and centring may have changed the script; the reported time
    // and stars belong to the final taps.
    Playback::Outcome end = playback_.Replay({taps})[0];
    p.seconds = end.seconds;
    p.stars = end.stars;
    p.wins = end.won && (!allStars_ || end.stars >= playback_.stars());
    if (!p.wins) {
        p.why = end.won ? "the script misses stars" : "the script does not win";
        p.taps = taps;
        return p;
    }
    if (!meter.Measure(taps, p.why)) {
        p.taps = taps;
        return p;
    }
    p.taps = taps;
    p.narrowest = NarrowestWindow(taps);
    p.jitter = rules_.jitter.Run(playback_, taps, allStars_);
    char buf[160];
    // Written as a negated >= so that a NaN width fails too. The 1e-9 lets a window of exactly
    // 0.15 s pass despite rounding.
    if (!(p.narrowest >= rules_.narrowest - 1e-9)) {
        std::snprintf(buf, sizeof buf, "narrowest window %.2f s (under %.2f s)", p.narrowest,
                      rules_.narrowest);
        p.why = buf;
    } else if (p.jitter.wins < rules_.jitterWins) {
        std::snprintf(buf, sizeof buf, "jitter trial won %d of %d (under %d)", p.jitter.wins, p.jitter.tries,
                      rules_.jitterWins);
        p.why = buf;
    } else {
        p.fair = true;
    }
    return p;
}

}  // namespace solver
