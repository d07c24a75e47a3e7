/*
 * Stores triangle geometry and keeps its derived state current: each accepted change takes a fresh
 * version number, and new vertices also recompute the bounds. SetTriangles checks indices against
 * the vertices held at that moment, so vertices have to be set first.
 */
#include "engine/render/Mesh.h"

#include <atomic>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

uint64_t Mesh::NextVersion() {
    // Starts at 1, so a cache can use 0 for "nothing built yet". Relaxed ordering is enough
    // because only the uniqueness of the number matters.
    static std::atomic<uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

void Mesh::SetVertices(std::vector<Vector3> v) {
    vertices_ = std::move(v);
    version_ = NextVersion();
    RecalculateBounds();
}

void Mesh::SetUVs(std::vector<Vector2> uv) {
    uv_ = std::move(uv);
    version_ = NextVersion();
}

void Mesh::SetColors(std::vector<Color> c) {
    colors_ = std::move(c);
    version_ = NextVersion();
}

bool Mesh::SetTriangles(std::vector<int> t) {
    if (t.size() % 3 != 0) {
        Log::Error("Mesh '" + name + "': triangle index count " + std::to_string(t.size()) +
                   " is not a multiple of 3");
        return false;
    }
    // The whole list is checked before anything is assigned, so a rejected one leaves both
    // triangles and version as they were.
    for (int i : t)
        if (i < 0 || i >= vertexCount()) {
            Log::Error("Mesh '" + name + "': triangle index " + std::to_string(i) + " is outside the " +
                       std::to_string(vertexCount()) + " vertices");
            return false;
        }
    triangles_ = std::move(t);
    version_ = NextVersion();
    return true;
}

void Mesh::Clear() {
    vertices_.clear();
    uv_.clear();
    colors_.clear();
    triangles_.clear();
    bounds_ = {};
    version_ = NextVersion();
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = {};
        return;
    }
    // Seeded from a real vertex; starting from zero would pull the origin into the box.
    Vector3 mn = vertices_[0], mx = vertices_[0];
    for (const Vector3& v : vertices_) {
        mn = {std::min(mn.x, v.x), std::min(mn.y, v.y), std::min(mn.z, v.z)};
        mx = {std::max(mx.x, v.x), std::max(mx.y, v.y), std::max(mx.z, v.z)};
    }
    bounds_ = Bounds::MinMax(mn, mx);
}

float Mesh::Area() const {
    float a = 0;
    for (size_t i = 0; i + 2 < triangles_.size(); i += 3) {
        Vector2 p0 = vertices_[triangles_[i]], p1 = vertices_[triangles_[i + 1]],
                p2 = vertices_[triangles_[i + 2]];
        // Half the absolute cross product of two edges, so winding does not matter: (0,0), (4,0),
        // (0,3) gives 12 * 0.5 = 6.
        a += std::fabs(Vector2::Cross(p1 - p0, p2 - p0)) * 0.5f;
    }
    return a;
}

}  // namespace engine
