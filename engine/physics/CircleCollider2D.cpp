/*
 * Scales a circle's radius and centre by a matrix and gives the result either as a Box2D circle in
 * the body's frame or as the square world rectangle around it.
 */
#include "engine/physics/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Box2DConvert.h"

namespace engine {

void CircleCollider2D::SetRadius(float radius) {
    if (radius_ == radius) return;
    radius_ = radius;
    MarkShapeDirty();
}

float CircleCollider2D::ScaledRadius(const Matrix2D& m) const {
    // The lengths of the two axes are the scales, whatever the rotation: a = 3, b = 4, c = 0, d =
    // 2 gives 5 and 2, so radius 0.5 becomes 2.5.
    float sx = std::sqrt(m.a * m.a + m.b * m.b), sy = std::sqrt(m.c * m.c + m.d * m.d);
    return std::fabs(radius_) * std::max(sx, sy);
}

void CircleCollider2D::BuildShapes(const Matrix2D& toBody, std::vector<ColliderShape>& out,
                                   std::string& problem) const {
    // A NaN here would compare false against the slop below, hence the separate finite test.
    float r = ScaledRadius(toBody);
    Vector2 c = toBody.MultiplyPoint(offset());
    // Below the slop Box2D cannot keep the circle apart from anything.
    if (!std::isfinite(r) || r < b2_linearSlop || !physics_detail::IsFinite(c)) {
        problem = "radius " + std::to_string(radius_) + " at this scale is too small or not finite";
        return;
    }
    ColliderShape s;
    s.type = b2Shape::e_circle;
    s.circle.m_radius = r;
    s.circle.m_p = physics_detail::ToB2(c);
    out.push_back(s);
}

Rect CircleCollider2D::ComputeBounds(const Matrix2D& toWorld) const {
    float r = ScaledRadius(toWorld);
    Vector2 c = toWorld.MultiplyPoint(offset());
    return {c.x - r, c.y - r, 2 * r, 2 * r};
}

}  // namespace engine
