#include "engine/geometry/PolygonDetail.h"

#include <algorithm>

namespace engine::geometry_detail {
namespace {

// Points closer than this fraction of the polygon's extent are duplicates.
constexpr double kDuplicateRel = 1e-7;
// A ring whose |area| is below this fraction of extent^2 has zero area.
constexpr double kZeroAreaRel = 1e-10;

double Extent(const std::vector<DPoint>& pts, const std::vector<int>& ring) {
    if (ring.empty()) return 0;
    double x0 = pts[ring[0]].x, x1 = x0, y0 = pts[ring[0]].y, y1 = y0;
    for (int i : ring) {
        x0 = std::min(x0, pts[i].x);
        x1 = std::max(x1, pts[i].x);
        y0 = std::min(y0, pts[i].y);
        y1 = std::max(y1, pts[i].y);
    }
    return std::max(x1 - x0, y1 - y0);
}

// Removes consecutive duplicates and zero-width spikes (a vertex where the boundary turns straight back).
void CleanRing(const std::vector<DPoint>& pts, std::vector<int>& ring, double noise) {
    double tol = kDuplicateRel * Extent(pts, ring) + noise;
    double tol2 = tol * tol;
    bool changed = true;
    while (changed && ring.size() >= 2) {
        changed = false;
        for (size_t i = 0; i < ring.size() && ring.size() >= 2;) {
            size_t n = ring.size();
            DPoint a = pts[ring[(i + n - 1) % n]], b = pts[ring[i]], c = pts[ring[(i + 1) % n]];
            if (Dist2(a, b) <= tol2) {
                // b repeats its predecessor; keep the first of the run (index 0 wins over the last one).
                ring.erase(ring.begin() + static_cast<long>(i == 0 ? n - 1 : i));
                changed = true;
                continue;
            }
            if (n >= 3 && Side(a, b, c, noise) == 0 && Dot(b - a, c - b) < 0) {
                ring.erase(ring.begin() + static_cast<long>(i));
                changed = true;
                continue;
            }
            ++i;
        }
    }
}

bool SegmentsCross(DPoint p1, DPoint p2, DPoint q1, DPoint q2, double noise) {
    // Proper crossings only: touching and collinear overlaps are not reported.
    if (std::max(p1.x, p2.x) < std::min(q1.x, q2.x) || std::max(q1.x, q2.x) < std::min(p1.x, p2.x) ||
        std::max(p1.y, p2.y) < std::min(q1.y, q2.y) || std::max(q1.y, q2.y) < std::min(p1.y, p2.y))
        return false;
    int s1 = Side(p1, p2, q1, noise), s2 = Side(p1, p2, q2, noise);
    if (s1 * s2 >= 0) return false;
    int s3 = Side(q1, q2, p1, noise), s4 = Side(q1, q2, p2, noise);
    return s3 * s4 < 0;
}

bool HasCrossingEdges(const std::vector<DPoint>& pts, const std::vector<int>& ring, double noise) {
    size_t n = ring.size();
    for (size_t i = 0; i < n; ++i) {
        DPoint p1 = pts[ring[i]], p2 = pts[ring[(i + 1) % n]];
        for (size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) continue;  // adjacent through the closing edge
            if (SegmentsCross(p1, p2, pts[ring[j]], pts[ring[(j + 1) % n]], noise)) return true;
        }
    }
    return false;
}

}  // namespace

std::vector<DPoint> ToDouble(const std::vector<Vector2>& points) {
    std::vector<DPoint> out;
    out.reserve(points.size());
    for (const Vector2& p : points) out.push_back({p.x, p.y});
    return out;
}

const char* Describe(RingStatus status) {
    switch (status) {
        case RingStatus::Ok:
            return "ok";
        case RingStatus::NonFinite:
            return "degenerate polygon (non-finite coordinates)";
        case RingStatus::TooFewPoints:
            return "degenerate polygon (fewer than 3 distinct points)";
        case RingStatus::ZeroArea:
            return "degenerate polygon (zero area)";
        case RingStatus::SelfIntersecting:
            return "degenerate polygon (self-intersecting)";
    }
    return "degenerate polygon";
}

double RingArea2(const std::vector<DPoint>& pts, const std::vector<int>& ring) {
    if (ring.size() < 3) return 0;
    DPoint o = pts[ring[0]];
    double a = 0;
    for (size_t i = 1; i + 1 < ring.size(); ++i) a += Orient(o, pts[ring[i]], pts[ring[i + 1]]);
    return a;
}

double CoordinateNoise(const std::vector<DPoint>& pts) {
    double m = 0;
    for (const DPoint& p : pts)
        if (std::isfinite(p.x) && std::isfinite(p.y)) m = std::max({m, std::fabs(p.x), std::fabs(p.y)});
    return 4.0 * 1.1920929e-7 * m;  // 4 float epsilons
}

RingStatus PrepareRing(const std::vector<DPoint>& pts, std::vector<int>& ring, double noise) {
    for (int i : ring)
        if (!std::isfinite(pts[i].x) || !std::isfinite(pts[i].y)) return RingStatus::NonFinite;
    CleanRing(pts, ring, noise);
    if (ring.size() < 3) return RingStatus::TooFewPoints;
    double area2 = RingArea2(pts, ring);
    double extent = Extent(pts, ring);
    if (!(std::fabs(area2) > 2.0 * kZeroAreaRel * extent * extent)) return RingStatus::ZeroArea;
    if (HasCrossingEdges(pts, ring, noise)) return RingStatus::SelfIntersecting;
    if (area2 < 0) std::reverse(ring.begin(), ring.end());
    return RingStatus::Ok;
}

std::vector<int> EarClip(const std::vector<DPoint>& pts, const std::vector<int>& ring, double noise) {
    std::vector<int> tris;
    const int m = static_cast<int>(ring.size());
    if (m < 3) return tris;
    tris.reserve(static_cast<size_t>(m - 2) * 3);
    std::vector<int> prev(m), next(m);
    for (int i = 0; i < m; ++i) {
        prev[i] = (i + m - 1) % m;
        next[i] = (i + 1) % m;
    }
    const double noise2 = noise * noise;
    auto P = [&](int v) { return pts[ring[v]]; };
    auto strictlyConvex = [&](int v) { return Side(P(prev[v]), P(v), P(next[v]), noise) > 0; };
    auto emit = [&](int a, int b, int c) {
        tris.push_back(ring[a]);
        tris.push_back(ring[b]);
        tris.push_back(ring[c]);
    };
    auto remove = [&](int v) {
        next[prev[v]] = next[v];
        prev[next[v]] = prev[v];
    };

    // level 0: a strictly convex vertex whose closed triangle holds no other vertex (a vertex at the
    //          same place as a corner blocks only when it is reflex or flat, as at a pinch point);
    // level 1: a strictly convex vertex whose open triangle holds no other vertex.
    auto isEar = [&](int v, int level) {
        int a = prev[v], c = next[v];
        DPoint A = P(a), B = P(v), C = P(c);
        if (Side(A, B, C, noise) <= 0) return false;
        // Bounding box of the triangle, widened by the tolerance, for a cheap rejection.
        double pad = noise + kFlatSine * (Length(B - A) + Length(C - A));
        double x0 = std::min({A.x, B.x, C.x}) - pad, x1 = std::max({A.x, B.x, C.x}) + pad;
        double y0 = std::min({A.y, B.y, C.y}) - pad, y1 = std::max({A.y, B.y, C.y}) + pad;
        for (int p = next[c]; p != a; p = next[p]) {
            DPoint Q = P(p);
            if (Q.x < x0 || Q.x > x1 || Q.y < y0 || Q.y > y1) continue;
            int s1 = Side(A, B, Q, noise), s2 = Side(B, C, Q, noise), s3 = Side(C, A, Q, noise);
            if (level == 0) {
                if (s1 < 0 || s2 < 0 || s3 < 0) continue;
                if (Dist2(Q, A) <= noise2 || Dist2(Q, B) <= noise2 || Dist2(Q, C) <= noise2) {
                    if (!strictlyConvex(p)) return false;
                    continue;
                }
                return false;
            }
            if (s1 > 0 && s2 > 0 && s3 > 0) return false;
        }
        return true;
    };

    int count = m;
    // After a clip the ring can hold a zero-width spike or two points at one place (where the polygon
    // touches itself, as two squares sharing a corner do): they enclose nothing, drop them.
    auto isSpike = [&](int v) {
        DPoint A = P(prev[v]), B = P(v), C = P(next[v]);
        return Dist2(B, C) <= noise2 || (Side(A, B, C, noise) == 0 && Dot(B - A, C - B) < 0);
    };
    // Checks the two vertices either side of a clipped one (a, then its new next); returns the vertex
    // after a's surviving place, where the sweep goes on (this keeps the fans that merge well).
    auto dropSpikes = [&](int a) {
        int v = a, resumeAfter = a, checks = 0;
        while (count > 2 && checks < 2) {
            if (isSpike(v)) {
                int p = prev[v];
                remove(v);
                --count;
                if (v == resumeAfter) resumeAfter = p;
                v = p;
                checks = 0;
            } else {
                v = next[v];
                ++checks;
            }
        }
        return next[resumeAfter];
    };
    int cur = 0;
    int misses = 0;
    int level = 0;
    while (count > 3) {
        if (level < 2) {
            if (isEar(cur, level)) {
                emit(prev[cur], cur, next[cur]);
                int before = prev[cur];
                remove(cur);
                --count;
                cur = dropSpikes(before);
                misses = 0;
                level = 0;
                continue;
            }
            cur = next[cur];
            if (++misses >= count) {
                ++level;
                misses = 0;
            }
            continue;
        }
        // level 2 (input that is not simple, or numerically hard): clip the most convex vertex, or drop
        // a flat one, so that the loop always ends.
        int best = cur;
        double bestSine = -2;
        int v = cur;
        do {
            DPoint A = P(prev[v]), B = P(v), C = P(next[v]);
            double len = Length(B - A) * Length(C - A);
            double sine = len > 0 ? Orient(A, B, C) / len : 0;
            if (sine > bestSine) {
                bestSine = sine;
                best = v;
            }
            v = next[v];
        } while (v != cur);
        if (bestSine > 0) emit(prev[best], best, next[best]);
        int before = prev[best];
        remove(best);
        --count;
        cur = dropSpikes(before);
        misses = 0;
        level = 0;
    }
    if (count < 3) return tris;
    if (Orient(P(prev[cur]), P(cur), P(next[cur])) > 0) emit(prev[cur], cur, next[cur]);
    return tris;
}

}  // namespace engine::geometry_detail
