/*
 * Computes bounds, overlaps and clamped points for axis-aligned rects from the minima and maxima
 * of their edges. The functions keep no state and leave their inputs unchanged. The scalar Expand
 * forwards to the per-axis form, and Intersection calls Intersects before it builds a result.
 */
#include "engine/geometry/RectUtil.h"

#include <algorithm>

namespace engine {

Rect Encapsulate(const Rect& rect, Vector2 point) {
    return Rect::MinMaxRect(std::min(rect.xMin(), point.x), std::min(rect.yMin(), point.y),
                            std::max(rect.xMax(), point.x), std::max(rect.yMax(), point.y));
}

Rect Union(const Rect& a, const Rect& b) {
    return Rect::MinMaxRect(std::min(a.xMin(), b.xMin()), std::min(a.yMin(), b.yMin()),
                            std::max(a.xMax(), b.xMax()), std::max(a.yMax(), b.yMax()));
}

Rect Expand(const Rect& rect, Vector2 amount) {
    float xmin = rect.xMin() - amount.x, xmax = rect.xMax() + amount.x;
    float ymin = rect.yMin() - amount.y, ymax = rect.yMax() + amount.y;
    // Edges that have crossed both move to the centre: x from 0 to 4 with amount -3 gives 3 and 1,
    // so both become 2.
    if (xmin > xmax) xmin = xmax = rect.x + rect.width * 0.5f;
    if (ymin > ymax) ymin = ymax = rect.y + rect.height * 0.5f;
    return Rect::MinMaxRect(xmin, ymin, xmax, ymax);
}

Rect Expand(const Rect& rect, float amount) { return Expand(rect, Vector2{amount, amount}); }

Rect FromPoints(const std::vector<Vector2>& points) {
    if (points.empty()) return Rect{};
    Vector2 lo = points[0], hi = points[0];
    for (const Vector2& p : points) {
        lo = Vector2::Min(lo, p);
        hi = Vector2::Max(hi, p);
    }
    return Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
}

bool Intersects(const Rect& a, const Rect& b) {
    return a.xMin() <= b.xMax() && b.xMin() <= a.xMax() && a.yMin() <= b.yMax() && b.yMin() <= a.yMax();
}

std::optional<Rect> Intersection(const Rect& a, const Rect& b) {
    // For disjoint rects the larger minimum would exceed the smaller maximum, giving an inverted
    // rect.
    if (!Intersects(a, b)) return std::nullopt;
    return Rect::MinMaxRect(std::max(a.xMin(), b.xMin()), std::max(a.yMin(), b.yMin()),
                            std::min(a.xMax(), b.xMax()), std::min(a.yMax(), b.yMax()));
}

Vector2 ClampPoint(const Rect& rect, Vector2 point) {
    // std::clamp requires low <= high, so the inner max guards against an xMax below xMin.
    return {std::clamp(point.x, rect.xMin(), std::max(rect.xMin(), rect.xMax())),
            std::clamp(point.y, rect.yMin(), std::max(rect.yMin(), rect.yMax()))};
}

}  // namespace engine
