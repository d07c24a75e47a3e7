#pragma once
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

// A colour as four bytes, the form pixels and vertices are stored in.
struct Color32 {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr Color32() = default;
    constexpr Color32(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_ = 255) : r(r_), g(g_), b(b_), a(a_) {}
    static Color32 From(const Color& c) {
        // NaN reads as 0: converting it to an integer is undefined.
        auto q = [](float v) {
            return static_cast<uint8_t>((v > 0 ? (v < 1 ? v : 1.0f) : 0.0f) * 255.0f + 0.5f);
        };
        return {q(c.r), q(c.g), q(c.b), q(c.a)};
    }
    Color ToColor() const { return Color::FromBytes(r, g, b, a); }
    bool operator==(const Color32& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    bool operator!=(const Color32& o) const { return !(*this == o); }
};

}  // namespace engine
