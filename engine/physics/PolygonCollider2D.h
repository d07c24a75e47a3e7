#pragma once
#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

// One or more closed paths in local space (a 1 x 1 square until set). Concave and long paths become
// several convex fixtures of at most 8 vertices; they still report as this one collider. A degenerate
// path (crossing edges, no area, too small) gives no fixtures and a warning.
class PolygonCollider2D : public Collider2D {
public:
    PolygonCollider2D();

    int pathCount() const { return static_cast<int>(paths_.size()); }
    void SetPathCount(int count);
    // An out-of-range index reads an empty path and is refused on write, with an error.
    const std::vector<Vector2>& GetPath(int index) const;
    void SetPath(int index, const std::vector<Vector2>& points);
    // Path 0.
    const std::vector<Vector2>& points() const { return GetPath(0); }
    void SetPoints(const std::vector<Vector2>& points);
    int GetTotalPointCount() const;

    // Tests the paths themselves, so concave outlines are exact.
    bool OverlapPoint(Vector2 worldPoint) const override;

protected:
    void BuildShapes(const Matrix2D& toBody, std::vector<ColliderShape>& out,
                     std::string& problem) const override;
    Rect ComputeBounds(const Matrix2D& toWorld) const override;

private:
    std::vector<std::vector<Vector2>> paths_;
};

}  // namespace engine
