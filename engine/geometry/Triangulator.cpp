/*
 * Turns a point list into triangles and answers area, winding, containment and convexity queries
 * on it. Triangulate converts to double, derives a noise tolerance, has the ring cleaned and
 * checked, and clips ears only if that succeeds. IsConvex uses the same conversion and tolerance
 * but does its own duplicate removal, while SignedArea and PointInPolygon work directly on the
 * input.
 */
#include "engine/geometry/Triangulator.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>

#include "engine/core/Log.h"
#include "engine/geometry/PolygonDetail.h"

namespace engine {

using geometry_detail::DPoint;

std::vector<int> Triangulate(const std::vector<Vector2>& points) {
    std::vector<DPoint> pts = geometry_detail::ToDouble(points);
    std::vector<int> ring(pts.size());
    std::iota(ring.begin(), ring.end(), 0);
    const double noise = geometry_detail::CoordinateNoise(pts);
    auto status = geometry_detail::PrepareRing(pts, ring, noise);
    if (status != geometry_detail::RingStatus::Ok) {
        Log::Warning(std::string("Triangulate: ") + geometry_detail::Describe(status) + ", " +
                     std::to_string(points.size()) + " points given; no triangles");
        return {};
    }
    // EarClip relies on the counter-clockwise order that PrepareRing establishes.
    return geometry_detail::EarClip(pts, ring, noise);
}

float SignedArea(const std::vector<Vector2>& points) {
    if (points.size() < 3) return 0.0f;
    // Relative to the first point, in double, to keep precision away from the origin.
    double ox = points[0].x, oy = points[0].y;
    double a = 0;
    // Sums a triangle fan around point 0; the two edges touching it contribute nothing. A unit
    // square gives 1 + 1 = 2, halved to 1.
    for (size_t i = 1; i + 1 < points.size(); ++i) {
        double x1 = points[i].x - ox, y1 = points[i].y - oy;
        double x2 = points[i + 1].x - ox, y2 = points[i + 1].y - oy;
        a += x1 * y2 - x2 * y1;
    }
    return static_cast<float>(a * 0.5);
}

bool IsClockwise(const std::vector<Vector2>& points) { return SignedArea(points) < 0.0f; }

bool PointInPolygon(Vector2 point, const std::vector<Vector2>& points) {
    const size_t n = points.size();
    if (n < 3) return false;
    const double px = point.x, py = point.y;
    bool inside = false;
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        double xi = points[i].x, yi = points[i].y, xj = points[j].x, yj = points[j].y;
        // On the edge (j, i), within a millionth of its length?
        double ex = xi - xj, ey = yi - yj;
        double len2 = ex * ex + ey * ey;
        if (len2 > 0) {
            double t = ((px - xj) * ex + (py - yj) * ey) / len2;
            double cross = ex * (py - yj) - ey * (px - xj);
            // cross squared over len2 is the squared distance to the line, so multiplying by len2
            // again makes the limit relative to edge length and avoids a square root.
            if (t >= -1e-9 && t <= 1 + 1e-9 && cross * cross <= 1e-12 * len2 * len2) return true;
        } else if (px == xj && py == yj) {
            return true;
        }
        // The strict comparison counts a vertex level with the point as below it, so a ray through
        // a vertex is not counted twice where the outline crosses. It also ensures ey is non-zero
        // for the division.
        if ((yi > py) != (yj > py)) {
            double xCross = xj + (py - yj) * ex / ey;
            // Only crossings to the right of the point toggle the result.
            if (px < xCross) inside = !inside;
        }
    }
    return inside;
}

bool IsConvex(const std::vector<Vector2>& points) {
    using geometry_detail::Side;
    std::vector<DPoint> pts = geometry_detail::ToDouble(points);
    const double noise = geometry_detail::CoordinateNoise(pts);
    // Consecutive duplicates only; spikes are kept so that they make the polygon non-convex.
    std::vector<DPoint> ring;
    for (const DPoint& p : pts) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
        if (ring.empty() || geometry_detail::Dist2(ring.back(), p) > 0) ring.push_back(p);
    }
    while (ring.size() > 1 && geometry_detail::Dist2(ring.back(), ring.front()) == 0) ring.pop_back();
    const size_t n = ring.size();
    if (n < 3) return false;
    int sign = 0;
    double turning = 0;
    for (size_t i = 0; i < n; ++i) {
        DPoint a = ring[(i + n - 1) % n], b = ring[i], c = ring[(i + 1) % n];
        DPoint e1 = b - a, e2 = c - b;
        int s = Side(a, b, c, noise);
        if (s == 0) {
            // Side returns 0 both for going straight on and for doubling back; only the latter has
            // a negative dot product.
            if (geometry_detail::Dot(e1, e2) < 0) return false;  // spike
            continue;
        }
        // The first real turn fixes the winding that later turns must match.
        if (sign == 0) sign = s;
        if (s != sign) return false;
        turning += std::atan2(geometry_detail::Cross(e1, e2), geometry_detail::Dot(e1, e2));
    }
    if (sign == 0) return false;  // all collinear
    // A convex polygon turns once around: +-2 pi.
    return std::fabs(std::fabs(turning) - 2.0 * 3.14159265358979323846) < 1e-3;
}

}  // namespace engine
