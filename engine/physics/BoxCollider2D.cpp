/*
 * Turns the box's size and offset into four corners, mapped by the matrix the caller passes.
 * BuildShapes uses them in the body's frame to make one Box2D polygon, while ComputeBounds takes
 * their smallest and largest world coordinates, so a rotated box gets a larger upright rectangle.
 */
#include "engine/physics/BoxCollider2D.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/geometry/ConvexDecomposer.h"
#include "engine/physics/Box2DConvert.h"

namespace engine {

void BoxCollider2D::SetSize(Vector2 size) {
    if (size_ == size) return;
    size_ = size;
    MarkShapeDirty();
}

void BoxCollider2D::Corners(const Matrix2D& m, Vector2 out[4]) const {
    // A negative size gives the same box as a positive one: {-2, 1} yields hx = 1 and hy = 0.5.
    float hx = std::fabs(size_.x) * 0.5f, hy = std::fabs(size_.y) * 0.5f;
    Vector2 o = offset();
    out[0] = m.MultiplyPoint(o + Vector2{-hx, -hy});
    out[1] = m.MultiplyPoint(o + Vector2{hx, -hy});
    out[2] = m.MultiplyPoint(o + Vector2{hx, hy});
    out[3] = m.MultiplyPoint(o + Vector2{-hx, hy});
}

void BoxCollider2D::BuildShapes(const Matrix2D& toBody, std::vector<ColliderShape>& out,
                                std::string& problem) const {
    Vector2 c[4];
    Corners(toBody, c);
    std::vector<Vector2> pts(c, c + 4);
    // Corners run counter-clockwise, and a negative determinant turns them clockwise: scale (-1,
    // 1) gives -1. Reversing restores the order before the polygon check.
    if (toBody.a * toBody.d - toBody.b * toBody.c < 0) std::reverse(pts.begin(), pts.end());  // mirrored
    if (!IsValidBox2DPolygon(pts)) {
        problem = "size (" + std::to_string(size_.x) + ", " + std::to_string(size_.y) +
                  ") at this scale is too small or not finite for a physics shape";
        return;
    }
    ColliderShape s;
    s.type = b2Shape::e_polygon;
    b2Vec2 v[4];
    for (int i = 0; i < 4; ++i) v[i] = physics_detail::ToB2(pts[i]);
    s.polygon.Set(v, 4);
    out.push_back(s);
}

Rect BoxCollider2D::ComputeBounds(const Matrix2D& toWorld) const {
    Vector2 c[4];
    Corners(toWorld, c);
    Vector2 lo = c[0], hi = c[0];
    for (int i = 1; i < 4; ++i) {
        lo = Vector2::Min(lo, c[i]);
        hi = Vector2::Max(hi, c[i]);
    }
    return Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
}

}  // namespace engine
