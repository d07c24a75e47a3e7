#include "engine/geometry/ConvexDecomposer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <numeric>
#include <string>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/geometry/PolygonDetail.h"

namespace engine {

using geometry_detail::Cross;
using geometry_detail::Dist2;
using geometry_detail::DPoint;
using geometry_detail::Length;
using geometry_detail::Orient;
using geometry_detail::Side;

namespace {

// Sine margin for strict convexity. Box2D's hull test (a float cross product) is off by at most about
// 4e-7 of |r| |v|, so 1e-5 leaves it no room to see a vertex as collinear or reflex.
constexpr double kConvexSine = 1e-5;
// Most corners, flat ones included, that merging lets a piece gather.
constexpr size_t kMaxMergedCorners = 4 * kBox2DMaxPolygonVertices;
// Input edges shorter than this (the slop plus a small margin) are welded before triangulating.
constexpr double kPreWeldEdge = 1.02 * kBox2DLinearSlop;

template <typename T>
T At(const std::vector<T>& v, size_t i) {
    return v[i % v.size()];
}

// Welds edges shorter than the slop and drops collinear points. Works on indices into pts.
void Simplify(const std::vector<DPoint>& pts, std::vector<int>& ring, double noise) {
    for (;;) {
        if (ring.size() < 3) return;
        const size_t n = ring.size();
        bool changed = false;
        // Collinear (flat) points change nothing but the vertex count.
        for (size_t i = 0; i < ring.size() && ring.size() > 3;) {
            size_t m = ring.size();
            if (Side(pts[ring[(i + m - 1) % m]], pts[ring[i]], pts[ring[(i + 1) % m]], noise) == 0) {
                ring.erase(ring.begin() + static_cast<long>(i));
                changed = true;
            } else {
                ++i;
            }
        }
        if (changed) continue;
        // The shortest edge, if too short: drop the endpoint whose removal changes the area least.
        size_t shortest = 0;
        double best = -1;
        for (size_t i = 0; i < n; ++i) {
            double d2 = Dist2(pts[ring[i]], pts[ring[(i + 1) % n]]);
            if (best < 0 || d2 < best) {
                best = d2;
                shortest = i;
            }
        }
        if (best >= kPreWeldEdge * kPreWeldEdge) return;
        auto areaAt = [&](size_t i) {
            return std::fabs(Orient(pts[ring[(i + n - 1) % n]], pts[ring[i]], pts[ring[(i + 1) % n]]));
        };
        size_t a = shortest, b = (shortest + 1) % n;
        ring.erase(ring.begin() + static_cast<long>(areaAt(a) <= areaAt(b) ? a : b));
    }
}

uint64_t EdgeKey(int a, int b) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(a)) << 32) | static_cast<uint32_t>(b);
}

int NonFlatCount(const std::vector<DPoint>& pts, const std::vector<int>& poly, double noise) {
    const size_t n = poly.size();
    int count = 0;
    for (size_t i = 0; i < n; ++i)
        if (Side(pts[poly[(i + n - 1) % n]], pts[poly[i]], pts[poly[(i + 1) % n]], noise) != 0) ++count;
    return count;
}

// Merges piece q into piece p across p's edge (p[i], p[i+1]), which q holds reversed. Fails when the
// union is not convex or has more than maxVertices corners.
bool TryMerge(const std::vector<DPoint>& pts, const std::vector<int>& p, size_t i, const std::vector<int>& q,
              int maxVertices, double noise, std::vector<int>& out) {
    const size_t np = p.size(), nq = q.size();
    int a = p[i], b = p[(i + 1) % np];
    size_t j = 0;
    while (j < nq && !(q[j] == b && q[(j + 1) % nq] == a)) ++j;
    if (j == nq) return false;
    // Flat corners do not count against maxVertices, so along a nearly straight or finely sampled run
    // a piece could take in thousands of them, and every later merge would pay for its size.
    if (np + nq - 2 > kMaxMergedCorners) return false;
    out.clear();
    for (size_t k = 0; k < np; ++k) out.push_back(p[(i + 1 + k) % np]);  // b ... a
    for (size_t k = 2; k < nq; ++k) out.push_back(q[(j + k) % nq]);      // after a ... before b
    const size_t n = out.size();
    // Junction corners: a at np - 1, b at 0.
    if (Side(pts[out[np - 2]], pts[out[np - 1]], pts[out[np % n]], noise) < 0) return false;
    if (Side(pts[out[n - 1]], pts[out[0]], pts[out[1]], noise) < 0) return false;
    std::vector<int> sorted = out;
    std::sort(sorted.begin(), sorted.end());
    if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end()) return false;
    return NonFlatCount(pts, out, noise) <= maxVertices;
}

// Hertel-Mehlhorn: removes shared edges while the union of the two pieces is convex and small enough.
std::vector<std::vector<int>> MergePieces(const std::vector<DPoint>& pts, const std::vector<int>& tris,
                                          int maxVertices, double noise) {
    std::vector<std::vector<int>> pieces;
    for (size_t t = 0; t + 2 < tris.size(); t += 3) pieces.push_back({tris[t], tris[t + 1], tris[t + 2]});
    std::vector<char> alive(pieces.size(), 1);
    std::unordered_map<uint64_t, int> owner;
    owner.reserve(tris.size() * 2);
    for (size_t p = 0; p < pieces.size(); ++p)
        for (size_t k = 0; k < 3; ++k)
            owner[EdgeKey(pieces[p][k], pieces[p][(k + 1) % 3])] = static_cast<int>(p);

    std::vector<int> merged;
    bool any = true;
    while (any) {
        any = false;
        for (size_t p = 0; p < pieces.size(); ++p) {
            if (!alive[p]) continue;
            bool again = true;
            while (again) {
                again = false;
                std::vector<int>& poly = pieces[p];
                for (size_t i = 0; i < poly.size(); ++i) {
                    int a = poly[i], b = At(poly, i + 1);
                    auto it = owner.find(EdgeKey(b, a));
                    if (it == owner.end()) continue;
                    int q = it->second;
                    if (q == static_cast<int>(p) || !alive[q]) continue;
                    if (!TryMerge(pts, poly, i, pieces[q], maxVertices, noise, merged)) continue;
                    for (size_t k = 0; k < pieces[q].size(); ++k)
                        owner.erase(EdgeKey(pieces[q][k], At(pieces[q], k + 1)));
                    owner.erase(EdgeKey(a, b));
                    alive[q] = 0;
                    pieces[q].clear();
                    poly = merged;
                    for (size_t k = 0; k < poly.size(); ++k)
                        owner[EdgeKey(poly[k], At(poly, k + 1))] = static_cast<int>(p);
                    again = any = true;
                    break;
                }
            }
        }
    }
    std::vector<std::vector<int>> out;
    for (size_t p = 0; p < pieces.size(); ++p)
        if (alive[p]) out.push_back(std::move(pieces[p]));
    return out;
}

// Drops collinear corners of a convex piece (they would break strict convexity).
std::vector<DPoint> WithoutFlatCorners(const std::vector<DPoint>& pts, const std::vector<int>& poly,
                                       double noise) {
    std::vector<DPoint> out;
    for (int i : poly) out.push_back(pts[i]);
    for (size_t i = 0; i < out.size() && out.size() > 3;) {
        size_t n = out.size();
        if (Side(out[(i + n - 1) % n], out[i], out[(i + 1) % n], noise) == 0) {
            out.erase(out.begin() + static_cast<long>(i));
            if (i > 0) --i;
        } else {
            ++i;
        }
    }
    return out;
}

// Splits a convex polygon into fans of at most maxVertices corners sharing its first vertex.
std::vector<std::vector<DPoint>> SplitConvex(const std::vector<DPoint>& poly, int maxVertices) {
    if (static_cast<int>(poly.size()) <= maxVertices) return {poly};
    std::vector<std::vector<DPoint>> out;
    size_t start = 1;
    while (start + 1 < poly.size()) {
        std::vector<DPoint> piece{poly[0]};
        size_t end = std::min(poly.size() - 1, start + static_cast<size_t>(maxVertices) - 2);
        for (size_t k = start; k <= end; ++k) piece.push_back(poly[k]);
        out.push_back(std::move(piece));
        start = end;
    }
    return out;
}

double AreaOf(const std::vector<Vector2>& poly) {
    double a = 0;
    for (size_t i = 1; i + 1 < poly.size(); ++i) {
        double x1 = double(poly[i].x) - poly[0].x, y1 = double(poly[i].y) - poly[0].y;
        double x2 = double(poly[i + 1].x) - poly[0].x, y2 = double(poly[i + 1].y) - poly[0].y;
        a += x1 * y2 - x2 * y1;
    }
    return a * 0.5;
}

// Makes a piece valid for Box2D by removing the corners that change its area least (short edges,
// near-collinear corners) until it passes; false when fewer than 3 corners remain.
bool MakeValid(std::vector<Vector2>& poly) {
    while (poly.size() >= 3 && !IsValidBox2DPolygon(poly)) {
        const size_t n = poly.size();
        size_t worst = 0;
        double least = -1;
        for (size_t i = 0; i < n; ++i) {
            const Vector2 &a = poly[(i + n - 1) % n], &b = poly[i], &c = poly[(i + 1) % n];
            double area = std::fabs(Orient({a.x, a.y}, {b.x, b.y}, {c.x, c.y}));
            if (least < 0 || area < least) {
                least = area;
                worst = i;
            }
        }
        poly.erase(poly.begin() + static_cast<long>(worst));
    }
    return poly.size() >= 3;
}

std::string FormatArea(double area) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3g", area);
    return buf;
}

// Box2D builds a polygon and its mass in float: a polygon whose span squares past the float range
// gives infinite or NaN edges, area or inertia there, and an assertion aborts. This replays Set() and
// ComputeMass() (density 1, the body at the polygon's frame) in float and asks every figure to be finite.
bool FiniteInBox2DFloat(const std::vector<Vector2>& pts) {
    const size_t n = pts.size();
    auto finite = [](float v) { return std::isfinite(v); };
    for (size_t i = 0; i < n; ++i) {
        const Vector2 a = pts[i], b = pts[(i + 1) % n];
        const float ex = b.x - a.x, ey = b.y - a.y;
        if (!finite(ex) || !finite(ey) || !finite(ex * ex + ey * ey)) return false;
        for (size_t j = 0; j < n; ++j) {
            const float rx = pts[j].x - a.x, ry = pts[j].y - a.y;
            if (!finite(rx * rx + ry * ry) || !finite(ex * ry - ey * rx)) return false;
        }
    }
    const Vector2 s = pts[0];
    const float inv3 = 1.0f / 3.0f;
    float area = 0, cx = 0, cy = 0, inertia = 0;
    for (size_t i = 0; i < n; ++i) {
        const float ex1 = pts[i].x - s.x, ey1 = pts[i].y - s.y;
        const float ex2 = pts[(i + 1) % n].x - s.x, ey2 = pts[(i + 1) % n].y - s.y;
        const float d = ex1 * ey2 - ey1 * ex2;
        const float tri = 0.5f * d;
        area += tri;
        cx += tri * inv3 * (ex1 + ex2);
        cy += tri * inv3 * (ey1 + ey2);
        const float intx2 = ex1 * ex1 + ex2 * ex1 + ex2 * ex2;
        const float inty2 = ey1 * ey1 + ey2 * ey1 + ey2 * ey2;
        inertia += (0.25f * inv3 * d) * (intx2 + inty2);
    }
    if (!finite(area) || !(area > kBox2DMinArea) || !finite(cx) || !finite(cy) || !finite(inertia))
        return false;
    cx *= 1.0f / area;
    cy *= 1.0f / area;
    const float wx = cx + s.x, wy = cy + s.y;
    const float around = area * ((wx * wx + wy * wy) - (cx * cx + cy * cy));
    return finite(wx) && finite(wy) && finite(around) && finite(inertia + around);
}

}  // namespace

bool IsValidBox2DPolygon(const std::vector<Vector2>& points) {
    const size_t n = points.size();
    if (n < 3 || n > static_cast<size_t>(kBox2DMaxPolygonVertices)) return false;
    DPoint p[kBox2DMaxPolygonVertices];
    for (size_t i = 0; i < n; ++i) {
        if (!std::isfinite(points[i].x) || !std::isfinite(points[i].y)) return false;
        p[i] = {points[i].x, points[i].y};
    }
    const double weld2 = double(kBox2DWeldDistance) * kBox2DWeldDistance;
    const double slop2 = double(kBox2DLinearSlop) * kBox2DLinearSlop;
    for (size_t i = 0; i < n; ++i) {
        for (size_t j = i + 1; j < n; ++j)
            if (Dist2(p[i], p[j]) <= weld2) return false;
        if (Dist2(p[i], p[(i + 1) % n]) <= slop2) return false;
    }
    for (size_t i = 0; i < n; ++i) {
        DPoint a = p[i], e = p[(i + 1) % n] - a;
        double le = Length(e);
        for (size_t k = 2; k < n; ++k) {
            DPoint v = p[(i + k) % n] - a;
            if (!(Cross(e, v) > kConvexSine * le * Length(v))) return false;
        }
    }
    // Area as Box2D computes it: a fan from the first vertex.
    double area2 = 0;
    for (size_t i = 1; i + 1 < n; ++i) area2 += Orient(p[0], p[i], p[i + 1]);
    return area2 * 0.5 > double(kBox2DMinArea) && FiniteInBox2DFloat(points);
}

namespace {
// `quiet`: the reason for no pieces goes there instead of the log (sliver warnings are dropped too).
std::vector<std::vector<Vector2>> DecomposeWithReason(const std::vector<Vector2>& points, int maxVertices,
                                                      std::string* quiet) {
    auto warn = [&](const std::string& why, const std::string& detail) {
        if (quiet)
            *quiet = why;
        else
            Log::Warning("DecomposeConvex: " + why + detail);
    };
    maxVertices = std::clamp(maxVertices, 3, kBox2DMaxPolygonVertices);
    std::vector<DPoint> pts = geometry_detail::ToDouble(points);
    std::vector<int> ring(pts.size());
    std::iota(ring.begin(), ring.end(), 0);
    const double noise = geometry_detail::CoordinateNoise(pts);
    auto status = geometry_detail::PrepareRing(pts, ring, noise);
    if (status != geometry_detail::RingStatus::Ok) {
        warn(geometry_detail::Describe(status),
             ", " + std::to_string(points.size()) + " points given; no pieces");
        return {};
    }

    std::vector<int> simple = ring;
    Simplify(pts, simple, noise);
    if (simple.size() < 3 || std::fabs(geometry_detail::RingArea2(pts, simple)) * 0.5 <= kBox2DMinArea) {
        warn("degenerate polygon (smaller than Box2D's slop)",
             ", " + std::to_string(points.size()) + " points given; no pieces");
        return {};
    }
    // Welding can, rarely, make a pinched polygon cross itself: then triangulate the unwelded ring and let
    // the per-piece repair below deal with the short edges.
    if (simple.size() != ring.size()) {
        std::vector<int> checked = simple;
        if (geometry_detail::PrepareRing(pts, checked, noise) == geometry_detail::RingStatus::Ok)
            ring = checked;
    }

    std::vector<int> tris = geometry_detail::EarClip(pts, ring, noise);
    std::vector<std::vector<int>> merged = MergePieces(pts, tris, maxVertices, noise);

    std::vector<std::vector<Vector2>> out;
    int dropped = 0;
    double droppedArea = 0;
    for (const auto& piece : merged) {
        for (const auto& part : SplitConvex(WithoutFlatCorners(pts, piece, noise), maxVertices)) {
            std::vector<Vector2> poly;
            poly.reserve(part.size());
            for (const DPoint& d : part) poly.push_back({static_cast<float>(d.x), static_cast<float>(d.y)});
            std::vector<Vector2> original = poly;
            if (MakeValid(poly)) {
                out.push_back(std::move(poly));
            } else {
                ++dropped;
                droppedArea += std::fabs(AreaOf(original));
            }
        }
    }
    if (dropped > 0 && !quiet)
        Log::Warning("DecomposeConvex: dropped " + std::to_string(dropped) +
                     " sliver piece(s) not valid for Box2D (area " + FormatArea(droppedArea) + ") of a " +
                     std::to_string(points.size()) + "-point polygon");
    if (out.empty())
        warn("degenerate polygon (no piece valid for Box2D)",
             ", " + std::to_string(points.size()) + " points given; no pieces");
    return out;
}
}  // namespace

std::vector<std::vector<Vector2>> DecomposeConvex(const std::vector<Vector2>& points, int maxVertices) {
    return DecomposeWithReason(points, maxVertices, nullptr);
}

std::string ConvexDecompositionProblem(const std::vector<Vector2>& points) {
    std::string problem;
    if (DecomposeWithReason(points, kBox2DMaxPolygonVertices, &problem).empty() && problem.empty())
        problem = "degenerate polygon";
    return problem;
}

}  // namespace engine
