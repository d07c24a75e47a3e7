/*
 * Cuts triangles with repeating texture coordinates into pieces that each fit one copy of the
 * texture. Expand finds the range of whole-number cells a triangle covers on each repeating axis,
 * clips it to every u column and then each column to every v row, and Emit shifts the piece's uv
 * back and fans it into triangles. The pieces travel as small convex polygons on the stack. Needed
 * is the cheap test that lets a caller skip all this.
 */
#include "engine/render/RepeatWrap.h"

#include <array>
#include <cmath>

namespace engine {
namespace {
// Tolerance in uv units, so that rounding such as 1.00005 does not count as a step into the next
// cell.
constexpr float kEps = 1e-4f;

struct Poly {
    // Clipping a convex polygon by one line adds at most one corner, so a triangle after four
    // clips has at most 3 + 4 = 7.
    std::array<Vertex, 12> v;
    int n = 0;
};

Vertex Lerp(const Vertex& a, const Vertex& b, float t) {
    auto c = [t](uint8_t x, uint8_t y) {
        return static_cast<uint8_t>(std::lround(static_cast<float>(x) + (static_cast<float>(y) - x) * t));
    };
    return {
        a.position + (b.position - a.position) * t,
        {c(a.color.r, b.color.r), c(a.color.g, b.color.g), c(a.color.b, b.color.b), c(a.color.a, b.color.a)},
        a.uv + (b.uv - a.uv) * t};
}

float Coord(const Vertex& v, int axis) { return axis == 0 ? v.uv.x : v.uv.y; }

// Keeps the part of `in` where sign * (coord - limit) >= 0.
void ClipHalf(const Poly& in, int axis, float limit, float sign, Poly& out) {
    out.n = 0;
    for (int i = 0; i < in.n; ++i) {
        const Vertex& a = in.v[i];
        const Vertex& b = in.v[(i + 1) % in.n];
        float da = sign * (Coord(a, axis) - limit), db = sign * (Coord(b, axis) - limit);
        if (da >= 0 && out.n < 12) out.v[out.n++] = a;
        // The edge crosses the limit, so da and db lie on different sides and da - db is not zero.
        // Coordinates 0.5 and 1.5 with limit 1 give da = -0.5, db = 0.5 and t = 0.5.
        if ((da >= 0) != (db >= 0) && out.n < 12) out.v[out.n++] = Lerp(a, b, da / (da - db));
    }
}

void ClipCell(const Poly& in, int axis, float k, Poly& out) {
    Poly tmp;
    // First keeps coord >= k, then coord <= k + 1.
    ClipHalf(in, axis, k, 1, tmp);
    ClipHalf(tmp, axis, k + 1, -1, out);
}

void Range(const Poly& p, int axis, int& k0, int& k1) {
    float lo = Coord(p.v[0], axis), hi = lo;
    for (int i = 1; i < p.n; ++i) {
        lo = std::min(lo, Coord(p.v[i], axis));
        hi = std::max(hi, Coord(p.v[i], axis));
    }
    // Cells k0 up to but not including k1: 0.2..2.5 gives 0 and 3, while 1..2 gives just cell 1.
    // The max keeps one cell for a triangle whose coordinate is constant.
    k0 = static_cast<int>(std::floor(lo + kEps));
    k1 = std::max(k0 + 1, static_cast<int>(std::ceil(hi - kEps)));
}

void Emit(Poly& p, int ku, int kv, std::vector<Vertex>& ov, std::vector<uint32_t>& oi) {
    // The triangle may miss this cell altogether, as its bounding range covers more cells than it
    // does.
    if (p.n < 3) return;
    auto base = static_cast<uint32_t>(ov.size());
    for (int i = 0; i < p.n; ++i) {
        Vertex v = p.v[i];
        // A u of 2.3 in cell 2 becomes 0.3; the clamp removes rounding left at the cell's edges.
        v.uv.x = Mathf::Clamp01(v.uv.x - static_cast<float>(ku));
        v.uv.y = Mathf::Clamp01(v.uv.y - static_cast<float>(kv));
        ov.push_back(v);
    }
    // A fan from the first corner is enough because the piece is convex: n corners give n - 2
    // triangles.
    for (int i = 1; i + 1 < p.n; ++i) {
        oi.push_back(base);
        oi.push_back(base + static_cast<uint32_t>(i));
        oi.push_back(base + static_cast<uint32_t>(i + 1));
    }
}

bool Outside(float c) { return c < -kEps || c > 1 + kEps; }
}  // namespace

bool RepeatWrap::Needed(std::span<const Vertex> vertices, std::span<const uint32_t> indices, bool repeatU,
                        bool repeatV) {
    if (!repeatU && !repeatV) return false;
    for (uint32_t i : indices) {
        const Vertex& v = vertices[i];
        if ((repeatU && Outside(v.uv.x)) || (repeatV && Outside(v.uv.y))) return true;
    }
    return false;
}

void RepeatWrap::Expand(std::span<const Vertex> vertices, std::span<const uint32_t> indices, bool repeatU,
                        bool repeatV, std::vector<Vertex>& ov, std::vector<uint32_t>& oi) {
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        Poly tri;
        tri.n = 3;
        for (int k = 0; k < 3; ++k) tri.v[k] = vertices[indices[t + k]];
        int u0 = 0, u1 = 1, v0 = 0, v1 = 1;
        if (repeatU) Range(tri, 0, u0, u1);
        if (repeatV) Range(tri, 1, v0, v1);
        // With u over 0..2.5 and v over 0..1.2 this visits 3 * 2 = 6 cells.
        for (int ku = u0; ku < u1; ++ku) {
            Poly pu;
            // A triangle inside one cell only needs shifting.
            if (repeatU && u1 - u0 > 1)
                ClipCell(tri, 0, static_cast<float>(ku), pu);
            else
                pu = tri;
            for (int kv = v0; kv < v1; ++kv) {
                Poly pv;
                if (repeatV && v1 - v0 > 1)
                    ClipCell(pu, 1, static_cast<float>(kv), pv);
                else
                    pv = pu;
                Emit(pv, repeatU ? ku : 0, repeatV ? kv : 0, ov, oi);
            }
        }
    }
}

}  // namespace engine
