#pragma once
#include <algorithm>

#include "engine/core/Math.h"

namespace engine {

// Axis-aligned box given by centre and extents (half the size).
struct Bounds {
    Vector3 center;
    Vector3 extents;
    Bounds() = default;
    Bounds(Vector3 c, Vector3 size) : center(c), extents(size * 0.5f) {}
    static Bounds MinMax(Vector3 mn, Vector3 mx) { return Bounds((mn + mx) * 0.5f, mx - mn); }
    Vector3 size() const { return extents * 2.0f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    void Encapsulate(Vector3 p) {
        Vector3 mn = min(), mx = max();
        *this = MinMax({std::min(mn.x, p.x), std::min(mn.y, p.y), std::min(mn.z, p.z)},
                       {std::max(mx.x, p.x), std::max(mx.y, p.y), std::max(mx.z, p.z)});
    }
    bool Contains(Vector3 p) const {
        Vector3 mn = min(), mx = max();
        return p.x >= mn.x && p.x <= mx.x && p.y >= mn.y && p.y <= mx.y && p.z >= mn.z && p.z <= mx.z;
    }
    // In x and y only: what the 2D view culls with.
    bool Intersects2D(const Rect& r) const {
        Vector3 mn = min(), mx = max();
        return mx.x >= r.x && mn.x <= r.xMax() && mx.y >= r.y && mn.y <= r.yMax();
    }
};

}  // namespace engine
