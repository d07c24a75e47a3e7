#pragma once
// Polygon triangulation and polygon predicates. A polygon is a closed ring of points (the last point
// connects back to the first; repeating the first point at the end is allowed), in either winding.
// Predicates run in double with a small tolerance: points count as collinear when the sine of their
// angle is below 1e-6 or they are within the float rounding of the largest coordinate (a few ulps), so
// pass local coordinates rather than points far from the origin.
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// Constrained triangulation of a simple polygon (concave allowed, either winding) by ear clipping.
// Returns index triples into `points`, every triangle counter-clockwise; the polygon's own edges are
// edges of the triangulation and no triangle is degenerate. Consecutive duplicate points and zero-width
// spikes are skipped (their indices are not used); collinear points on an edge are kept, so a simple
// polygon of n distinct points gives n - 2 triangles whose areas add up to the polygon's.
// A polygon that touches itself at a point (two squares sharing a corner, a hole joined by a zero-width
// bridge) is triangulated too; zero-width parts give no triangles.
// Degenerate input (fewer than 3 distinct points, zero area, non-finite coordinates, crossing edges)
// gives an empty result and a Log::Warning.
std::vector<int> Triangulate(const std::vector<Vector2>& points);

// Signed area by the shoelace formula: positive for counter-clockwise, negative for clockwise.
float SignedArea(const std::vector<Vector2>& points);

// True when the signed area is negative (a polygon of zero area is not clockwise).
bool IsClockwise(const std::vector<Vector2>& points);

// Even-odd point-in-polygon test; works for concave polygons and either winding. Points on the
// boundary count as inside. Fewer than 3 points contain nothing.
bool PointInPolygon(Vector2 point, const std::vector<Vector2>& points);

// True for a convex polygon of non-zero area in either winding. Collinear points on an edge and
// duplicate consecutive points are allowed; a polygon that winds around more than once (a pentagram)
// or has a zero-width spike is not convex.
bool IsConvex(const std::vector<Vector2>& points);

}  // namespace engine
