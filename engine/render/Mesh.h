#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Bounds.h"

namespace engine {

// Triangle geometry in an object's local space: vertices, per-vertex uv and colours, and triangles
// (three vertex indices each). Shared between filters through shared_ptr.
class Mesh {
public:
    std::string name;

    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<Vector2>& uv() const { return uv_; }
    const std::vector<Color>& colors() const { return colors_; }
    const std::vector<int>& triangles() const { return triangles_; }
    int vertexCount() const { return static_cast<int>(vertices_.size()); }

    // Recalculates the bounds.
    void SetVertices(std::vector<Vector3> v);
    // Either empty or one per vertex; other lengths are drawn as if empty.
    void SetUVs(std::vector<Vector2> uv);
    void SetColors(std::vector<Color> c);
    // Rejected with a logged error (the old triangles stay) when the count is not a multiple of three or
    // an index is outside the vertices.
    bool SetTriangles(std::vector<int> t);
    void Clear();

    const Bounds& bounds() const { return bounds_; }
    void RecalculateBounds();
    // Renewed on every change from one counter shared by all meshes, so no two meshes ever hold the same
    // version: a cache keyed on it cannot take a new mesh built where a freed one lived for the old one.
    uint64_t version() const { return version_; }
    // Sum of the triangles' areas (x, y).
    float Area() const;

private:
    std::vector<Vector3> vertices_;
    std::vector<Vector2> uv_;
    std::vector<Color> colors_;
    std::vector<int> triangles_;
    Bounds bounds_;
    static uint64_t NextVersion();
    uint64_t version_ = NextVersion();
};

}  // namespace engine
