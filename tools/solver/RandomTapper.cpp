/*
 * Makes scripts of random taps up to the playback's limit, replays them in one batch and counts
 * the wins.
 */
#include "tools/solver/RandomTapper.h"

#include <random>
#include <vector>

namespace solver {

RandomTapper::Result RandomTapper::Run(const Playback& playback) const {
    std::mt19937 random(seed);
    auto unit = [&] { return static_cast<double>(random()) / static_cast<double>(std::mt19937::max()); };
    std::vector<std::vector<Tap>> scripts;
    for (int k = 0; k < tries; ++k) {
        // Each script opens with the same tap; with the default gaps the second one comes between
        // 1.16 and 2.16 s.
        std::vector<Tap> s = {{'R', 0.51}};
        for (double t = 0.51 + 0.4;;) {
            t += minGap + unit() * (maxGap - minGap);
            if (t >= playback.limit()) break;
            s.push_back({unit() < 0.5 ? 'L' : 'R', t});
        }
        scripts.push_back(std::move(s));
    }
    Result r;
    r.tries = tries;
    for (const Playback::Outcome& o : playback.Replay(scripts))
        if (o.won) ++r.wins;
    return r;
}

}  // namespace solver
