#pragma once
#include <cmath>

#include "engine/core/Math.h"

namespace Sparkwell::Data {

// A stored orientation (x, y, z, w). The 2D world only turns about z; records keep all four
// components so that documents round-trip unchanged.
struct Quaternion {
    float x = 0, y = 0, z = 0, w = 0;

    static Quaternion FromZDegrees(float degrees) {
        float half = degrees * engine::Mathf::Deg2Rad * 0.5f;
        return {0, 0, std::sin(half), std::cos(half)};
    }
    static constexpr Quaternion identity() { return {0, 0, 0, 1}; }
    // Angle about z in degrees; the all-zero quaternion of an unset record reads as 0.
    float ZDegrees() const {
        if (x == 0 && y == 0 && z == 0 && w == 0) return 0;
        return 2.0f * std::atan2(z, w) * engine::Mathf::Rad2Deg;
    }
    bool operator==(const Quaternion& o) const { return x == o.x && y == o.y && z == o.z && w == o.w; }
};

}  // namespace Sparkwell::Data
