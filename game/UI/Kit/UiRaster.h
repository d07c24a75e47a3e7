#pragma once
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace Sparkwell::UI {

// Signed-distance shapes for the drawn-in-code interface art: negative inside, in the units of
// the square [-1, 1] x [-1, 1] the art is laid out in (y up). Combine with min (union) and
// max(a, -b) (cut out).
namespace UiSdf {
using engine::Vector2;
float Circle(Vector2 p, Vector2 c, float r);
// A segment with round ends, `r` its half thickness.
float Capsule(Vector2 p, Vector2 a, Vector2 b, float r);
// A box of half-size `h` centred at `c`, corners rounded by `r`.
float Box(Vector2 p, Vector2 c, Vector2 h, float r = 0);
// Any simple polygon, convex or not.
float Polygon(Vector2 p, const std::vector<Vector2>& v);
// A ring's band between the angles a0 and a1 (radians, counter-clockwise from +x), `w` half thick.
float Arc(Vector2 p, Vector2 c, float radius, float w, float a0, float a1);
// A five-pointed star, outer radius r, inner radius ri.
float Star(Vector2 p, Vector2 c, float r, float ri);
inline float Union(float a, float b) { return a < b ? a : b; }
inline float Cut(float a, float b) { return a > -b ? a : -b; }
}  // namespace UiSdf

class UiRaster {
public:
    using Shape = std::function<float(engine::Vector2)>;
    // A white-on-transparent w x h texture of the shape, antialiased over one texel; the shape
    // spans [-1, 1] on the longer side. Painted on first use, so `shape` must own what it reads.
    static std::shared_ptr<engine::Texture> Draw(int w, int h, const Shape& shape);
};

}  // namespace Sparkwell::UI
