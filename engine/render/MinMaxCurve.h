#pragma once
#include "engine/core/Math.h"

namespace engine {

// A particle setting that is either a constant or a random value between two constants.
struct MinMaxCurve {
    float min = 0, max = 0;
    bool random = false;
    MinMaxCurve() = default;
    MinMaxCurve(float constant) : min(constant), max(constant) {}  // NOLINT: a constant converts implicitly
    MinMaxCurve(float a, float b) : min(a), max(b), random(true) {}
    float constant() const { return max; }
    // t in 0..1 picks the value between the two constants.
    float Evaluate(float t) const { return random ? min + (max - min) * t : max; }
};

}  // namespace engine
