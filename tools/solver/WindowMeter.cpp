/*
 * Finds by trial how far single taps can shift, and moves taps towards the middle of that span.
 * Measure traces the script into moves and has MeasureTap ask Playback::Reach about each tap;
 * Centre does the same tap by tap, but applies a shift only after a full replay still wins. Centre
 * drops all old windows and fills in some, and a later Measure skips the taps that have one.
 */
#include "tools/solver/WindowMeter.h"

#include <algorithm>
#include <cmath>

namespace solver {

// 124.8 and 125.2 hundredths both round to 125, a multiple of 5, and step off it towards the side
// they came from: 1.248 gives 1.24, 1.252 gives 1.26. An exact 1.25 goes up to 1.26.
double GridTapTime(double t) {
    long c = std::lround(t * 100);
    if (c % 5 == 0) c += (t * 100 < static_cast<double>(c)) ? -1 : 1;
    return static_cast<double>(c) / 100;
}

WindowMeter::WindowMeter(const Playback& playback, bool allStars, WindowRules rules)
    : playback_(playback), allStars_(allStars), rules_(rules) {}

bool WindowMeter::Wins(const std::vector<Tap>& taps) const {
    Playback::Outcome o = playback_.Replay({taps})[0];
    return o.won && (!allStars_ || o.stars >= playback_.stars());
}

bool WindowMeter::MeasureTap(std::vector<Tap>& taps, size_t i, const std::vector<size_t>& moveOf) const {
    // Taps of the same move after this one are played with it at their own times; later moves are
    // left out, as Reach compares only up to the next stop.
    size_t last = i;
    while (last + 1 < taps.size() && moveOf[last + 1] == moveOf[i]) ++last;
    const double t = taps[i].t;
    // A tap keeps its place among its neighbours.
    double down = std::min(rules_.reach, t - (i > 0 ? taps[i - 1].t + 0.02 : 0.0));
    // Room ends 0.02 s short of the neighbour: with taps at 1.00 and 1.10 the first has 0.08 s to
    // go later. Neighbours closer than 0.02 s give a negative room, which the call below cuts to
    // 0.
    double up = std::min(rules_.reach, i + 1 < taps.size() ? taps[i + 1].t - 0.02 - t : rules_.reach);
    std::vector<Tap> shared(taps.begin(), taps.begin() + static_cast<long>(i));
    Playback::Extent e =
        playback_.Reach(shared, std::max(0.0, down), std::max(0.0, up), rules_.step, t, [&](double delta) {
            std::vector<Tap> move(taps.begin() + static_cast<long>(i),
                                  taps.begin() + static_cast<long>(last) + 1);
            move[0].t = t + delta;
            return move;
        });
    if (!e.ok) return false;
    taps[i].earliest = std::round((t - e.earlier) * 100) / 100;
    taps[i].latest = std::round((t + e.later) * 100) / 100;
    return true;
}

bool WindowMeter::Measure(std::vector<Tap>& taps, std::string& why) const {
    std::vector<ProbeResult> stops = playback_.Trace(taps);
    if (stops.empty() || stops.back().stop != Stop::Won) {
        why = "the script does not win";
        return false;
    }
    std::vector<size_t> moveOf = Playback::MoveOf(taps, stops);
    for (size_t i = 0; i < taps.size(); ++i) {
        if (moveOf[i] >= stops.size()) {
            why = "tap " + std::to_string(i + 1) + " comes after the level is won";
            return false;
        }
        if (taps[i].measured()) continue;
        if (!MeasureTap(taps, i, moveOf)) {
            why = "tap " + std::to_string(i + 1) + " leads to no landing";
            return false;
        }
    }
    return true;
}

void WindowMeter::Centre(std::vector<Tap>& taps) const {
    for (Tap& t : taps) t.earliest = t.latest = NAN;
    for (size_t i = 0; i < taps.size(); ++i) {
        // Traced anew for each tap, because an accepted shift moves the landings after it.
        std::vector<ProbeResult> stops = playback_.Trace(taps);
        std::vector<size_t> moveOf = Playback::MoveOf(taps, stops);
        if (moveOf[i] >= stops.size()) return;
        std::vector<Tap> measured = taps;
        if (!MeasureTap(measured, i, moveOf)) continue;
        // A window holds while the other taps of its move stay put: only a tap alone in its move
        // keeps the figures measured here, whatever the taps after it do.
        bool alone =
            (i == 0 || moveOf[i - 1] != moveOf[i]) && (i + 1 == taps.size() || moveOf[i + 1] != moveOf[i]);
        if (alone) taps[i].earliest = measured[i].earliest, taps[i].latest = measured[i].latest;
        double target = GridTapTime(0.5 * (measured[i].earliest + measured[i].latest));
        // The first tap of a move is a jump from the landing before it: a person needs a moment.
        bool jump = i > 0 && moveOf[i - 1] != moveOf[i];
        if (jump && moveOf[i] >= 1)
            target = std::max(target, GridTapTime(stops[moveOf[i] - 1].seconds + rules_.minWait + 0.005));
        double shift = target - taps[i].t;
        if (std::fabs(shift) < 0.025) continue;
        std::vector<Tap> moved = taps;
        // The later taps move by the same amount to keep their spacing, and a refused shift leaves
        // the script's times as they were.
        for (size_t j = i; j < moved.size(); ++j) moved[j].t = std::round((moved[j].t + shift) * 100) / 100;
        if (Wins(moved)) taps = moved;
    }
}

}  // namespace solver
