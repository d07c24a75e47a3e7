#pragma once
// Convex decomposition of simple polygons into pieces that b2PolygonShape::Set accepts.
// Debian's libbox2d is built with assertions: Set() on a bad polygon aborts the process, so every piece
// handed to Box2D must pass IsValidBox2DPolygon (the pieces DecomposeConvex returns always do).
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// Box2D 2.4 limits the checks are built on (tests pin them against box2d's own headers).
inline constexpr int kBox2DMaxPolygonVertices = 8;    // b2_maxPolygonVertices
inline constexpr float kBox2DLinearSlop = 0.005f;     // b2_linearSlop
inline constexpr float kBox2DWeldDistance = 0.0025f;  // Set() merges points closer than 0.5 * b2_linearSlop
inline constexpr float kBox2DMinArea = 1.2e-7f;  // just above b2_epsilon (FLT_EPSILON), Set()'s area floor

// Decomposes a simple polygon (concave allowed, any number of points, either winding; the last point
// connects back to the first) into convex pieces of at most `maxVertices` (clamped to 3..8) vertices:
// ear-clipping triangulation, then Hertel-Mehlhorn merging of neighbouring pieces while the union stays
// convex and small enough. Every piece is counter-clockwise and passes IsValidBox2DPolygon; collinear
// points are left out of the pieces.
//
// Edges shorter than the slop are welded away first and near-degenerate slivers that cannot be made
// valid are dropped (one Log::Warning says how many and how much area), so the pieces' total area equals
// the polygon's up to those tiny amounts; for ordinary input it is equal within float rounding.
// Degenerate input (fewer than 3 distinct points, zero area, all collinear, crossing edges, non-finite
// coordinates, or a polygon smaller than the slop) gives no pieces and a Log::Warning; never a crash.
// The result is deterministic for the same input.
std::vector<std::vector<Vector2>> DecomposeConvex(const std::vector<Vector2>& points,
                                                  int maxVertices = kBox2DMaxPolygonVertices);

// Why DecomposeConvex(points) gives no pieces ("degenerate polygon (zero area)"), or an empty string
// when it gives some. Logs nothing: for readers that report the reason themselves.
std::string ConvexDecompositionProblem(const std::vector<Vector2>& points);

// True when b2PolygonShape::Set(points, size) is safe and keeps the points as given: 3..8 finite points,
// no two closer than kBox2DWeldDistance (Set would merge them), every edge longer than kBox2DLinearSlop,
// strictly convex and counter-clockwise with a margin that float rounding inside Box2D cannot undo (no
// collinear points: every vertex is strictly left of every edge it is not on), area above kBox2DMinArea,
// and every figure Set() and the mass computation derive in float (edges, area, centre, inertia) finite.
bool IsValidBox2DPolygon(const std::vector<Vector2>& points);

}  // namespace engine
