#pragma once
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

// Deterministic random numbers (xorshift128+), reseedable; one sequence per App.
class Random {
public:
    static void InitState(uint64_t seed);
    static float value();                      // [0, 1]
    static float Range(float min, float max);  // inclusive
    static int Range(int min, int maxExclusive);
    static Vector2 insideUnitCircle();
    static uint64_t Next();
};

}  // namespace engine
