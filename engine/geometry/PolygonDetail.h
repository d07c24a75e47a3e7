#pragma once
// Internal helpers shared by the Triangulator and the ConvexDecomposer. Not part of the module's API.
// Computations run in double on the float input, which makes the predicates nearly exact.
#include <cmath>
#include <vector>

#include "engine/core/Math.h"

namespace engine::geometry_detail {

struct DPoint {
    double x = 0, y = 0;
};
inline DPoint operator-(DPoint a, DPoint b) { return {a.x - b.x, a.y - b.y}; }
inline double Cross(DPoint a, DPoint b) { return a.x * b.y - a.y * b.x; }
inline double Dot(DPoint a, DPoint b) { return a.x * b.x + a.y * b.y; }
inline double Length(DPoint a) { return std::sqrt(a.x * a.x + a.y * a.y); }
inline double Dist2(DPoint a, DPoint b) { return Dot(a - b, a - b); }

// Twice the signed area of triangle abc: > 0 when c is left of a->b.
inline double Orient(DPoint a, DPoint b, DPoint c) { return Cross(b - a, c - a); }

// Below this sine of the angle at a, the three points are taken as collinear.
inline constexpr double kFlatSine = 1e-6;

// +1 when c is left of the line a->b, -1 when right, 0 when nearly collinear: the sine of the angle at a
// between ab and ac is at most kFlatSine, or c is within about `noise` of the line (noise is the
// rounding of the float coordinates, see CoordinateNoise). A point coinciding with a gives 0.
inline int Side(DPoint a, DPoint b, DPoint c, double noise) {
    double o = Orient(a, b, c);
    double la = Length(b - a), lc = Length(c - a);
    double tol = kFlatSine * la * lc + noise * (la + lc);
    return o > tol ? 1 : (o < -tol ? -1 : 0);
}

// How far float rounding can move the points: a few ulps of the largest coordinate.
double CoordinateNoise(const std::vector<DPoint>& pts);

std::vector<DPoint> ToDouble(const std::vector<Vector2>& points);

enum class RingStatus { Ok, NonFinite, TooFewPoints, ZeroArea, SelfIntersecting };
const char* Describe(RingStatus status);

// Twice the signed area of the ring (positive when counter-clockwise).
double RingArea2(const std::vector<DPoint>& pts, const std::vector<int>& ring);

// Builds the cleaned ring of `pts`: indices with consecutive duplicates (the first of a run is kept) and
// zero-width spikes removed, then checks it (at least 3 points, non-zero area, no crossing edges) and
// orders it counter-clockwise.
RingStatus PrepareRing(const std::vector<DPoint>& pts, std::vector<int>& ring, double noise);

// Ear clipping of a counter-clockwise ring (as PrepareRing gives). Returns index triples into pts, each
// triangle counter-clockwise; the polygon's edges are kept. A simple ring of n points gives n - 2
// triangles; zero-width spikes left by clipping a ring that touches itself are dropped.
std::vector<int> EarClip(const std::vector<DPoint>& pts, const std::vector<int>& ring, double noise);

}  // namespace engine::geometry_detail
