/*
 * Turns one script into many randomly shifted copies, replays them in one batch through Playback
 * and counts those that win, with every star if asked.
 */
#include "tools/solver/JitterTrial.h"

#include <algorithm>
#include <random>

namespace solver {

JitterTrial::Result JitterTrial::Run(const Playback& playback, const std::vector<Tap>& taps,
                                     bool allStars) const {
    std::mt19937 random(seed);
    std::vector<std::vector<Tap>> scripts;
    for (int k = 0; k < tries; ++k) {
        std::vector<Tap> s = taps;
        for (Tap& t : s) {
            // Drawn from the generator's raw output so that every library gives the same trial.
            double u = static_cast<double>(random()) / static_cast<double>(std::mt19937::max());
            t.t = std::max(0.0, t.t + (2 * u - 1) * amplitude);
        }
        // Two taps 0.06 s apart can swap places when each moves by up to 0.05 s, so time order is
        // restored before the replay; equal times keep their order.
        std::stable_sort(s.begin(), s.end(), [](const Tap& a, const Tap& b) { return a.t < b.t; });
        scripts.push_back(std::move(s));
    }
    Result r;
    r.tries = tries;
    for (const Playback::Outcome& o : playback.Replay(scripts))
        if (o.won && (!allStars || o.stars >= playback.stars())) ++r.wins;
    return r;
}

}  // namespace solver
