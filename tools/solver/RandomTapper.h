#pragma once
#include <cstdint>

#include "tools/solver/Playback.h"

namespace solver {

// A player who taps either side at random moments: how often such play wins a level says how
// much the level forgives.
struct RandomTapper {
    int tries = 100;
    double minGap = 0.25, maxGap = 1.25;  // seconds between taps
    uint32_t seed = 7;

    struct Result {
        int wins = 0, tries = 0;
        double rate() const { return tries ? static_cast<double>(wins) / tries : 0; }
    };
    Result Run(const Playback& playback) const;
};

}  // namespace solver
