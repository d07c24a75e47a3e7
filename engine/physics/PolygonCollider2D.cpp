/*
 * Turns a set of closed outlines into convex Box2D polygons and answers point and bounds questions
 * about the same outlines. The setters change paths_ and mark the shape dirty; BuildShapes reads
 * paths_, adds the offset, maps the points to body space and splits them into convex pieces.
 * ComputeBounds works on the raw paths, so a path that yields no piece still widens the bounds.
 */
#include "engine/physics/PolygonCollider2D.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/geometry/ConvexDecomposer.h"
#include "engine/geometry/Triangulator.h"
#include "engine/physics/Box2DConvert.h"

namespace engine {

PolygonCollider2D::PolygonCollider2D() {
    paths_.push_back({{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}});
}

void PolygonCollider2D::SetPathCount(int count) {
    if (count < 0) {
        Log::Error("PolygonCollider2D.pathCount cannot be negative (got " + std::to_string(count) + ")");
        return;
    }
    // Growing adds empty paths, which BuildShapes skips; shrinking drops the paths at the end.
    paths_.resize(static_cast<size_t>(count));
    MarkShapeDirty();
}

const std::vector<Vector2>& PolygonCollider2D::GetPath(int index) const {
    // Static, because the function returns a reference that must stay valid after the call.
    static const std::vector<Vector2> kEmpty;
    if (index < 0 || index >= pathCount()) {
        Log::Error("PolygonCollider2D.GetPath: index " + std::to_string(index) + " is out of range");
        return kEmpty;
    }
    return paths_[static_cast<size_t>(index)];
}

void PolygonCollider2D::SetPath(int index, const std::vector<Vector2>& points) {
    if (index < 0 || index >= pathCount()) {
        Log::Error("PolygonCollider2D.SetPath: index " + std::to_string(index) + " is out of range (" +
                   std::to_string(pathCount()) + " paths)");
        return;
    }
    paths_[static_cast<size_t>(index)] = points;
    MarkShapeDirty();
}

void PolygonCollider2D::SetPoints(const std::vector<Vector2>& points) {
    if (paths_.empty()) paths_.emplace_back();
    paths_[0] = points;
    MarkShapeDirty();
}

int PolygonCollider2D::GetTotalPointCount() const {
    size_t n = 0;
    for (auto& p : paths_) n += p.size();
    return static_cast<int>(n);
}

bool PolygonCollider2D::OverlapPoint(Vector2 worldPoint) const {
    if (!hasFixtures()) return false;
    // The point is brought into local space and the offset taken off, the reverse of what
    // BuildShapes does. One containing path is enough, so a path drawn inside another does not cut
    // a hole.
    Vector2 local = transform()->localToWorldMatrix().Inverse().MultiplyPoint(worldPoint) - offset();
    for (auto& path : paths_)
        if (PointInPolygon(local, path)) return true;
    return false;
}

void PolygonCollider2D::BuildShapes(const Matrix2D& toBody, std::vector<ColliderShape>& out,
                                    std::string& problem) const {
    for (size_t i = 0; i < paths_.size(); ++i) {
        const auto& path = paths_[i];
        if (path.empty()) continue;  // an empty path is a deliberate "nothing here"
        std::vector<Vector2> pts;
        pts.reserve(path.size());
        for (Vector2 p : path) pts.push_back(toBody.MultiplyPoint(p + offset()));
        auto pieces = DecomposeConvex(pts);
        // A bad path or piece is noted in problem and skipped, so the remaining ones still become
        // shapes.
        if (pieces.empty()) {
            if (!problem.empty()) problem += "; ";
            problem += "path " + std::to_string(i) + " (" + std::to_string(path.size()) +
                       " points) gives no valid convex piece";
            continue;
        }
        for (auto& piece : pieces) {
            if (!IsValidBox2DPolygon(piece)) {  // Box2D would abort on it
                problem += (problem.empty() ? "" : "; ") + std::string("a piece of path ") +
                           std::to_string(i) + " is not a valid Box2D polygon";
                continue;
            }
            ColliderShape s;
            s.type = b2Shape::e_polygon;
            // Fixed size: a piece must not have more than b2_maxPolygonVertices points.
            b2Vec2 v[b2_maxPolygonVertices];
            for (size_t k = 0; k < piece.size(); ++k) v[k] = physics_detail::ToB2(piece[k]);
            s.polygon.Set(v, static_cast<int32>(piece.size()));
            out.push_back(s);
        }
    }
}

Rect PolygonCollider2D::ComputeBounds(const Matrix2D& toWorld) const {
    bool any = false;
    Vector2 lo, hi;
    for (auto& path : paths_) {
        for (Vector2 p : path) {
            Vector2 w = toWorld.MultiplyPoint(p + offset());
            // The first point seeds both corners, so the origin is not drawn in: (2,3) and (4,1)
            // give lo (2,1) and hi (4,3).
            lo = any ? Vector2::Min(lo, w) : w;
            hi = any ? Vector2::Max(hi, w) : w;
            any = true;
        }
    }
    // Without points the bounds shrink to a zero-size rectangle at the collider's offset.
    if (!any) {
        Vector2 c = toWorld.MultiplyPoint(offset());
        return {c.x, c.y, 0, 0};
    }
    return Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
}

}  // namespace engine
