#pragma once
#include "engine/core/Math.h"

namespace engine {

// A particle colour that is either one colour or a random blend between two.
struct MinMaxGradient {
    Color min = Color::white(), max = Color::white();
    bool random = false;
    MinMaxGradient() = default;
    MinMaxGradient(Color c) : min(c), max(c) {}  // NOLINT: a colour converts implicitly
    MinMaxGradient(Color a, Color b) : min(a), max(b), random(true) {}
    Color color() const { return max; }
    Color Evaluate(float t) const { return random ? Color::Lerp(min, max, t) : max; }
};

}  // namespace engine
