#pragma once
#include <cstdint>
#include <vector>

#include "tools/solver/Playback.h"

namespace solver {

// Plays a script with every tap moved on its own by a random amount, as a person's hand would,
// and counts the wins. The same seed gives the same trial.
struct JitterTrial {
    int tries = 10;
    double amplitude = 0.05;  // each tap moves within ±amplitude seconds
    uint32_t seed = 25;

    struct Result {
        int wins = 0, tries = 0;
    };
    Result Run(const Playback& playback, const std::vector<Tap>& taps, bool allStars) const;
};

}  // namespace solver
