/*
 * Paints the pictures of block parts and light effects from formulas instead of image files. Most
 * go through one of two painters: Glyph turns a signed distance function into a white shape with a
 * dark rim, and Radial turns a distance from the centre into transparency. Both hand the texture a
 * callback that runs when the picture is first shown, while Sparkle fills its pixels at once and
 * PolygonFill wraps a texture made elsewhere. Each accessor keeps its sprite in a function-local
 * static, so all callers share one object and a change to it reaches all of them.
 */
#include "game/Content/BlockPartArt.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/render/Color32.h"
#include "game/Content/ProceduralArt.h"

namespace Sparkwell::Content {
using engine::Color;
using engine::Color32;
using engine::Vector2;
using engine::Mathf::Clamp01;

namespace {
using Sdf = std::function<float(Vector2)>;

// Signed distance to a box centred on the origin. Outside, the positive excesses form the
// distance; inside, the larger negative one does. With half size {0.13, 0.45}, the point (0.33, 0)
// gives 0.2 and the centre gives -0.13.
float Box(Vector2 p, Vector2 half) {
    float qx = std::fabs(p.x) - half.x, qy = std::fabs(p.y) - half.y;
    float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f);
}

// Projects p onto the line and clamps to its ends, so points beyond an end measure to that end.
// The result is never negative; callers subtract half a stroke width to get a line with round
// ends.
float Segment(Vector2 p, Vector2 a, Vector2 b) {
    Vector2 pa = p - a, ba = b - a;
    const float len2 = Vector2::Dot(ba, ba);
    if (!(len2 > 0)) return pa.magnitude();  // a point: 0/0 would make the whole glyph NaN there
    float h = Clamp01(Vector2::Dot(pa, ba) / len2);
    return (pa - ba * h).magnitude();
}

// Signed distance to a triangle (negative inside).
float Triangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    float d = std::min({Segment(p, a, b), Segment(p, b, c), Segment(p, c, a)});
    auto side = [](Vector2 p, Vector2 u, Vector2 v) { return Vector2::Cross(v - u, p - u); };
    float s1 = side(p, a, b), s2 = side(p, b, c), s3 = side(p, c, a);
    // Accepting all signs positive or all negative makes the corner order irrelevant, clockwise or
    // not.
    bool inside = (s1 >= 0 && s2 >= 0 && s3 >= 0) || (s1 <= 0 && s2 <= 0 && s3 <= 0);
    return inside ? -d : d;
}

// A white glyph with a dark rim, over [-1, 1] square texels.
std::shared_ptr<engine::Sprite> Glyph(const char* name, int n, Sdf sdf, float opacity = 0.9f) {
    // Painted when first shown.
    auto t = engine::Texture::Painted(n, n, {0, 0, 0, 0}, [n, sdf, opacity](engine::Texture& t) {
        // One texel measured in the -1 to 1 space: 2/64 = 0.03125 for a 64-texel glyph. The rim
        // uses the same space, so it keeps its proportion at any resolution.
        const float px = 2.0f / n, rim = 0.09f;
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                Vector2 p((x + 0.5f) / n * 2 - 1, (y + 0.5f) / n * 2 - 1);
                float d = sdf(p);
                // Each edge fades over one texel: at d = 0 the fill is 0.5, and half a texel
                // further out it is 0. `outer` is the same shape grown by the rim.
                float fill = Clamp01(0.5f - d / px), outer = Clamp01(0.5f - (d - rim) / px);
                // Also keeps the division below from becoming 0/0.
                if (outer <= 0) continue;
                float v = fill / outer;
                // Inside the shape alpha is the full opacity, 0.9 by default; in the pure rim,
                // where fill is 0, it is 0.55 of that, about 0.5.
                t.SetPixel(x, y, Color32::From(Color(v, v, v, outer * (0.55f + 0.45f * fill) * opacity)));
            }
    });
    auto s = engine::Sprite::Create(t, static_cast<float>(n));
    s->name = name;
    return s;
}

// A radial picture: colour and alpha by distance from the centre (1 at the edge).
std::shared_ptr<engine::Sprite> Radial(const char* name, int n, std::function<float(float)> alpha,
                                       float units = 1) {
    // Painted when first shown.
    auto t = engine::Texture::Painted(n, n, {0, 0, 0, 0}, [n, alpha](engine::Texture& t) {
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                // Distance reaches about 1.41 in the corners, so an alpha function has to fall to
                // zero or less beyond 1, or the square outline shows.
                float fx = (x + 0.5f) / n * 2 - 1, fy = (y + 0.5f) / n * 2 - 1;
                float a = Clamp01(alpha(std::sqrt(fx * fx + fy * fy)));
                if (a > 0) t.SetPixel(x, y, Color32::From(Color(1, 1, 1, a)));
            }
    });
    // Dividing by `units` sets the world size: 256 texels over 8 units is 32 texels per unit.
    auto s = engine::Sprite::Create(t, static_cast<float>(n) / units);
    s->name = name;
    return s;
}
}  // namespace

std::shared_ptr<engine::Sprite> BlockPartArt::MoveArrow() {
    static auto s = Glyph("MoveArrow", 64, [](Vector2 p) {
        // The shaft spans y from -0.15 to 0.75 and so meets the head's base at -0.15. Taking the
        // smaller distance joins the two into one shape.
        float shaft = Box(p - Vector2(0, 0.3f), {0.13f, 0.45f});
        float head = Triangle(p, {0, -0.85f}, {-0.5f, -0.15f}, {0.5f, -0.15f});
        return std::min(shaft, head);
    });
    return s;
}

std::shared_ptr<engine::Sprite> BlockPartArt::RotateArrow() {
    static auto s = Glyph("RotateArrow", 96, [](Vector2 p) {
        // The ring runs from the top clockwise to the left; the head sits at its end.
        float r = p.magnitude();
        float ring = std::fabs(r - 0.62f) - 0.09f;
        float ang = std::atan2(p.x, p.y);  // 0 at the top, clockwise positive
        if (ang < 0) ang += 2 * engine::Mathf::PI;
        const float end = 1.5f * engine::Mathf::PI;
        // In the open upper-left quarter the distance is taken to the ring's two end points
        // instead, which rounds off both ends.
        if (ang > end) {
            Vector2 top(0, 0.62f), stop(-0.62f, 0);
            ring = std::min((p - top).magnitude(), (p - stop).magnitude()) - 0.09f;
        }
        float head = Triangle(p, {-0.62f, 0.38f}, {-0.95f, -0.05f}, {-0.29f, -0.05f});
        return std::min(ring, head);
    });
    return s;
}

std::shared_ptr<engine::Sprite> BlockPartArt::FieldArrows(bool inwards) {
    static std::shared_ptr<engine::Sprite> s[2];
    // `inwards` serves as the index, so each direction is created once and kept apart.
    if (!s[inwards]) {
        s[inwards] = Glyph(inwards ? "AttractArrows" : "RepelArrows", 96, [inwards](Vector2 p) {
            float best = 1e9f;
            for (int k = 0; k < 4; ++k) {
                float a = k * engine::Mathf::PI / 2 + engine::Mathf::PI / 4;
                Vector2 u(std::cos(a), std::sin(a)), v(-u.y, u.x);
                // A chevron: two strokes meeting at the tip.
                float tipR = inwards ? 0.45f : 0.85f, backR = inwards ? 0.75f : 0.55f;
                // u points outwards along a diagonal and v across it. Inwards, the tip at 0.45
                // lies nearer the centre than the arms at 0.75; outwards, the tip at 0.85 lies
                // beyond the arms at 0.55.
                Vector2 tip = u * tipR, b1 = u * backR + v * 0.22f, b2 = u * backR - v * 0.22f;
                best = std::min({best, Segment(p, tip, b1) - 0.07f, Segment(p, tip, b2) - 0.07f});
            }
            return best;
        });
    }
    return s[inwards];
}

std::shared_ptr<engine::Sprite> BlockPartArt::FieldDisc() {
    static auto s = Radial("FieldDisc", 128, [](float r) {
        if (r > 1) return 0.0f;
        float rim = Clamp01(1 - std::fabs(r - 0.97f) / 0.03f);
        return 0.10f + 0.12f * r * r + 0.5f * rim;
    });
    return s;
}

std::shared_ptr<engine::Sprite> BlockPartArt::ThinRing() {
    // Peaks at r = 0.92 and reaches zero at 0.85 and 0.99. Values elsewhere are negative and rely
    // on the clamp in Radial.
    static auto s = Radial("ThinRing", 96, [](float r) { return 1 - std::fabs(r - 0.92f) / 0.07f; });
    return s;
}

std::shared_ptr<engine::Sprite> BlockPartArt::Glow() {
    // The clamp must come before the power: in the corners 1 - r is negative, and a negative base
    // with a fractional exponent gives NaN.
    static auto s = Radial("Glow", 64, [](float r) { return std::pow(Clamp01(1 - r), 1.8f); });
    return s;
}

std::shared_ptr<engine::Sprite> BlockPartArt::Sparkle() {
    static std::shared_ptr<engine::Sprite> s;
    if (!s) {
        const int n = 48;
        auto t = engine::Texture::Create(n, n, {0, 0, 0, 0});
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                float fx = std::fabs((x + 0.5f) / n * 2 - 1), fy = std::fabs((y + 0.5f) / n * 2 - 1);
                // The sum of square roots makes the four points: on a diagonal it reaches 1.1
                // already at 0.3025 from each axis, along an axis only near the edge.
                float star = Clamp01(1 - (std::sqrt(fx) + std::sqrt(fy)) / 1.1f);
                float core = Clamp01(1 - std::sqrt(fx * fx + fy * fy) / 0.35f);
                float a = Clamp01(star * 2.2f + core * 0.8f);
                if (a > 0) t->SetPixel(x, y, Color32::From(Color(1, 1, 1, a)));
            }
        s = engine::Sprite::Create(t, static_cast<float>(n));
        s->name = "Sparkle";
    }
    return s;
}

std::shared_ptr<engine::Sprite> BlockPartArt::PivotMarker() {
    static auto s = Glyph("PivotMarker", 48, [](Vector2 p) {
        float ring = std::fabs(p.magnitude() - 0.6f) - 0.12f;
        float dot = p.magnitude() - 0.2f;
        return std::min(ring, dot);
    });
    return s;
}

std::shared_ptr<engine::Sprite> BlockPartArt::PolygonFill(bool lit) {
    static std::shared_ptr<engine::Sprite> s[2];
    if (!s[lit]) {
        s[lit] = engine::Sprite::Create(ProceduralArt::FillTexture(lit), 16);
        s[lit]->name = lit ? "PolygonFillLit" : "PolygonFillUnlit";
    }
    return s[lit];
}

std::shared_ptr<engine::Sprite> BlockPartArt::Aura() {
    // As wide as the aura's trigger: eight units across before the aura's own scale.
    static auto s = Radial(
        "Aura", 256,
        [](float r) {
            if (r > 1) return 0.0f;
            // The halo brightens towards the edge and then drops within the last 0.08: about 0.26
            // at r = 0.92, back to 0.08 at r = 1.
            return 0.08f + 0.25f * std::pow(r, 4.0f) * Clamp01((1 - r) / 0.08f);
        },
        8);
    return s;
}

std::shared_ptr<engine::Sprite> BlockPartArt::AuraOrb() {
    static auto s = Radial("AuraOrb", 32, [](float r) { return Clamp01((1 - r) / 0.3f); });
    return s;
}

}  // namespace Sparkwell::Content
