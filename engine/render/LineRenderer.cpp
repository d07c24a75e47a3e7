/*
 * Turns a list of points into a triangle strip with mitred corners. Draw moves the points to world
 * space, measures the distance along them, and emits two vertices per point, whose width, colour
 * and u come from the share of the length covered so far. Distances are kept in double, and
 * degenerate segments get a zero direction that Draw replaces with a neighbour's where it can.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

// A negative count empties the list.
void LineRenderer::SetPositionCount(int n) { positions_.resize(static_cast<size_t>(std::max(0, n))); }

void LineRenderer::SetPosition(int index, Vector3 p) {
    if (index >= 0 && index < positionCount()) positions_[index] = p;
}

Vector3 LineRenderer::GetPosition(int index) const {
    return index >= 0 && index < positionCount() ? positions_[index] : Vector3{};
}

Bounds LineRenderer::bounds() const {
    // With no points the box has no size and sits at the object.
    if (positions_.empty()) return Bounds(transform()->position(), {});
    const Matrix2D& m = transform()->localToWorldMatrix();
    auto world = [&](Vector3 p) { return useWorldSpace ? Vector2(p) : m.MultiplyPoint(p); };
    Vector2 lo = world(positions_[0]), hi = lo;
    for (const Vector3& p : positions_) lo = Vector2::Min(lo, world(p)), hi = Vector2::Max(hi, world(p));
    // Half the larger width, since the points run along the middle of the strip: widths 0.1 and
    // 0.4 pad by 0.2.
    float pad = std::max(startWidth, endWidth) * 0.5f;
    float z = transform()->worldZ();
    return Bounds::MinMax({lo.x - pad, lo.y - pad, z}, {hi.x + pad, hi.y + pad, z});
}

namespace {
// Direction of a segment; in double, as the float length of one far across overflows.
Vector2 Unit(Vector2 v) {
    // (3, 4) becomes (0.6, 0.8). A zero or non-finite length gives the zero vector, which Draw
    // reads as no direction.
    const double x = v.x, y = v.y, m = std::sqrt(x * x + y * y);
    return m > 0 && std::isfinite(m) ? Vector2(static_cast<float>(x / m), static_cast<float>(y / m))
                                     : Vector2();
}
}  // namespace

void LineRenderer::Draw(DrawList& list, const SortKey& key) {
    const size_t n = positions_.size();
    if (n < 2) return;
    const Matrix2D& m = transform()->localToWorldMatrix();
    std::vector<Vector2> pts(n);
    for (size_t i = 0; i < n; ++i)
        pts[i] = useWorldSpace ? Vector2(positions_[i]) : m.MultiplyPoint(positions_[i]);
    // Two points stay an open line, as closing them would only retrace the segment.
    const bool closed = loop && n > 2;
    const size_t count = closed ? n + 1 : n;  // a loop repeats the first point at the end
    auto at = [&](size_t i) { return pts[i % n]; };
    const Material& mat = currentMaterial();

    // Lengths along the line for uv and for blending width and colour.
    // In double: float lengths of far-apart points overflow, and inf / inf would make the colours NaN.
    std::vector<double> dist(count, 0);
    // Points (0, 0), (3, 4), (3, 10) give 0, 5, 11, so the middle one gets t = 5 / 11.
    for (size_t i = 1; i < count; ++i) {
        const double dx = double(at(i).x) - at(i - 1).x, dy = double(at(i).y) - at(i - 1).y;
        dist[i] = dist[i - 1] + std::sqrt(dx * dx + dy * dy);
    }
    // Falls back to 1 when all points coincide or the sum is not finite, which keeps the division
    // below valid.
    const double total = dist[count - 1] > 0 && std::isfinite(dist[count - 1]) ? dist[count - 1] : 1;

    verts_.clear();
    indices_.clear();
    for (size_t i = 0; i < count; ++i) {
        // Open ends use their single segment for both directions. In a loop the first and the
        // repeated last point look across the seam, so both get the same miter direction.
        Vector2 prev = i > 0 ? at(i) - at(i - 1) : (closed ? at(0) - at(n - 1) : at(1) - at(0));
        Vector2 next = i + 1 < count ? at(i + 1) - at(i) : (closed ? at(1) - at(0) : prev);
        Vector2 d0 = Unit(prev), d1 = Unit(next);
        // A repeated point borrows the direction of its other side. If both are zero, its two
        // vertices fall together on the point.
        if (d0.sqrMagnitude() == 0) d0 = d1;
        if (d1.sqrMagnitude() == 0) d1 = d0;
        Vector2 n0 = Vector2::Perpendicular(d0), n1 = Vector2::Perpendicular(d1);
        Vector2 miter = (n0 + n1).normalized();
        // A line doubling straight back has opposite normals that cancel out, so the outgoing one
        // is used.
        if (miter.sqrMagnitude() == 0) miter = n1;
        float cosHalf = Vector2::Dot(miter, n1);
        // Widens the corner so the strip keeps its width: a right angle has cosHalf 0.707 and
        // scale 1.414. The cap of 2 takes hold at turns sharper than 120 degrees.
        float scale = 1.0f / std::max(cosHalf, 0.5f);
        float t = std::isfinite(dist[i]) ? static_cast<float>(dist[i] / total) : 0.0f;
        float w = Mathf::LerpUnclamped(startWidth, endWidth, t) * 0.5f * scale;
        Color32 c = Color32::From(Color::Lerp(startColor, endColor, t) * mat.color);
        Vector2 p = at(i);
        verts_.push_back({p + miter * w, c, {t, 1}});
        verts_.push_back({p - miter * w, c, {t, 0}});
        if (i > 0) {
            // First of the previous point's two vertices. At i = 1 there are four, so b is 0 and
            // the triangles are 0, 2, 1 and 1, 2, 3.
            auto b = static_cast<uint32_t>(verts_.size() - 4);
            for (uint32_t k : {b, b + 2, b + 1, b + 1, b + 2, b + 3}) indices_.push_back(k);
        }
    }
    list.DrawTriangles(verts_, indices_, mat.mainTexture, key);
}

}  // namespace engine
