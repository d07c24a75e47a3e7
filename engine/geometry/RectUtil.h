#pragma once
// Operations on engine::Rect (x, y is the minimum corner; width and height are expected to be >= 0).
#include <optional>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// The smallest rect that contains `rect` and `point`.
Rect Encapsulate(const Rect& rect, Vector2 point);

// The smallest rect that contains both rects (a zero-size rect still counts as its corner point).
Rect Union(const Rect& a, const Rect& b);

// Moves every side outwards by `amount` (width and height grow by 2 * amount). A negative amount
// shrinks the rect; a side that would cross the centre collapses the rect to zero size on that axis.
Rect Expand(const Rect& rect, float amount);
// Per-axis form: x sides move by amount.x, y sides by amount.y.
Rect Expand(const Rect& rect, Vector2 amount);

// Bounding rect of the points; an empty list gives Rect{} (zero size at the origin).
Rect FromPoints(const std::vector<Vector2>& points);

// True when the two closed rects share at least one point (touching edges count, unlike
// Rect::Overlaps, which needs a positive-area overlap).
bool Intersects(const Rect& a, const Rect& b);

// The common part of the two closed rects; empty when they do not intersect. Touching rects give a
// zero-width or zero-height rect.
std::optional<Rect> Intersection(const Rect& a, const Rect& b);

// The point of the closed rect nearest to `point`.
Vector2 ClampPoint(const Rect& rect, Vector2 point);

}  // namespace engine
