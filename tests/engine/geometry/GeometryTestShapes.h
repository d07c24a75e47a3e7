#pragma once
// Polygons shared by the geometry tests and benchmark.
#include <cmath>
#include <cstdint>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine::geometry_test {

using Polygon = std::vector<Vector2>;

struct NamedPolygon {
    std::string name;
    Polygon points;
};

// Test listings show the shape's name, not the bytes of the record.
inline void PrintTo(const NamedPolygon& p, std::ostream* os) { *os << p.name; }

inline Polygon Reversed(Polygon p) { return Polygon(p.rbegin(), p.rend()); }

inline Polygon Translated(Polygon p, Vector2 by) {
    for (auto& v : p) v += by;
    return p;
}

inline Polygon Scaled(Polygon p, float s) {
    for (auto& v : p) v *= s;
    return p;
}

inline Polygon Square(float size = 1.0f) { return {{0, 0}, {size, 0}, {size, size}, {0, size}}; }

inline Polygon LShape() { return {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}; }

// Star with `spikes` outer points (2 * spikes vertices), counter-clockwise.
inline Polygon Star(int spikes, float outer = 2.0f, float inner = 0.8f) {
    Polygon p;
    for (int i = 0; i < spikes * 2; ++i) {
        float a = Mathf::PI * 2.0f * static_cast<float>(i) / static_cast<float>(spikes * 2);
        float r = (i % 2 == 0) ? outer : inner;
        p.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return p;
}

// Regular polygon, counter-clockwise.
inline Polygon RegularPolygon(int n, float radius = 1.0f) {
    Polygon p;
    for (int i = 0; i < n; ++i) {
        float a = Mathf::PI * 2.0f * static_cast<float>(i) / static_cast<float>(n);
        p.push_back({radius * std::cos(a), radius * std::sin(a)});
    }
    return p;
}

// A 20-point wobbly circle (still convex).
inline Polygon CircleIsh(int n = 20) {
    Polygon p;
    for (int i = 0; i < n; ++i) {
        float a = Mathf::PI * 2.0f * static_cast<float>(i) / static_cast<float>(n);
        float r = 1.5f + 0.05f * std::sin(3.0f * a);
        p.push_back({r * std::cos(a) + 3.0f, r * std::sin(a) - 1.0f});
    }
    return p;
}

// A comb: a 9 x 1 base with five 1 x 3 teeth (area 24), counter-clockwise.
inline Polygon Comb() {
    Polygon p{{0, 0}, {9, 0}};
    for (int k = 4; k >= 0; --k) {
        float x0 = 2.0f * static_cast<float>(k), x1 = x0 + 1.0f;
        p.push_back({x1, 4});
        p.push_back({x0, 4});
        if (k > 0) {
            p.push_back({x0, 1});
            p.push_back({x0 - 1.0f, 1});
        }
    }
    return p;
}

// A U shape with collinear points along its edges.
inline Polygon UWithCollinear() {
    return {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}, {3, 2}, {3, 3}, {2, 3},
            {2, 2}, {2, 1}, {1, 1}, {1, 2}, {1, 3}, {0, 3}, {0, 2}, {0, 1}};
}

// Square with a point in the middle of each side.
inline Polygon SquareWithMidpoints() {
    return {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}, {1, 2}, {0, 2}, {0, 1}};
}

// Spiral-ish concave polygon: a thick 'S' band.
inline Polygon ZigZag() {
    return {{0, 0}, {4, 0}, {4, 3}, {1, 3}, {1, 4}, {4, 4}, {4, 5}, {0, 5}, {0, 2}, {3, 2}, {3, 1}, {0, 1}};
}

// Deterministic generator (std distributions differ between standard libraries).
struct Lcg {
    uint64_t state;
    explicit Lcg(uint64_t seed) : state(seed * 6364136223846793005ULL + 1442695040888963407ULL) {}
    float Next01() {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<float>((state >> 40) & 0xFFFFFF) / static_cast<float>(0x1000000);
    }
    float Range(float lo, float hi) { return lo + (hi - lo) * Next01(); }
};

// Random star-shaped (so simple) polygon around `center`, counter-clockwise.
inline Polygon RandomStarShaped(Lcg& rng, int n, float radius, Vector2 center = {}) {
    Polygon p;
    for (int i = 0; i < n; ++i) {
        float a = Mathf::PI * 2.0f * (static_cast<float>(i) + rng.Range(0.0f, 0.8f)) / static_cast<float>(n);
        float r = radius * rng.Range(0.2f, 1.0f);
        p.push_back({center.x + r * std::cos(a), center.y + r * std::sin(a)});
    }
    return p;
}

// Outline of a random polyomino (grid cells grown from one cell), counter-clockwise: lots of collinear
// points (kept when `keepCollinear`) and, where cells touch only at a corner, a boundary that touches
// itself. Cells have size `cell`; the grid is moved to `offset`.
inline Polygon RandomPolyomino(Lcg& rng, int cells, float cell, Vector2 offset, bool keepCollinear) {
    using Cell = std::pair<int, int>;
    std::set<Cell> set{{0, 0}};
    std::vector<Cell> list{{0, 0}};
    const int dx[] = {1, -1, 0, 0}, dy[] = {0, 0, 1, -1};
    while (static_cast<int>(set.size()) < cells) {
        Cell c = list[static_cast<size_t>(rng.Next01() * static_cast<float>(list.size())) % list.size()];
        int d = static_cast<int>(rng.Next01() * 4) % 4;
        Cell n{c.first + dx[d], c.second + dy[d]};
        if (set.insert(n).second) list.push_back(n);
    }
    // Boundary edges with the cells on their left.
    std::multimap<Cell, Cell> edges;
    for (auto [x, y] : set) {
        if (!set.count({x, y - 1})) edges.insert({{x, y}, {x + 1, y}});
        if (!set.count({x + 1, y})) edges.insert({{x + 1, y}, {x + 1, y + 1}});
        if (!set.count({x, y + 1})) edges.insert({{x + 1, y + 1}, {x, y + 1}});
        if (!set.count({x - 1, y})) edges.insert({{x, y + 1}, {x, y}});
    }
    // Walk the outer boundary from its lowest-left corner, turning right first where two edges leave a
    // corner (cells touching at a corner).
    const Cell start = edges.begin()->first;
    std::vector<Cell> loop;
    std::set<std::pair<Cell, Cell>> used;
    Cell cur = start, dir{0, 0};
    do {
        loop.push_back(cur);
        auto range = edges.equal_range(cur);
        bool found = false;
        Cell best{};
        int bestScore = 0;
        for (auto it = range.first; it != range.second; ++it) {
            if (used.count({cur, it->second})) continue;
            Cell nd{it->second.first - cur.first, it->second.second - cur.second};
            int score = -(dir.first * nd.second - dir.second * nd.first);
            if (!found || score > bestScore) {
                best = it->second;
                bestScore = score;
                found = true;
            }
        }
        if (!found) break;
        used.insert({cur, best});
        dir = {best.first - cur.first, best.second - cur.second};
        cur = best;
    } while (cur != start);
    Polygon p;
    for (size_t i = 0; i < loop.size(); ++i) {
        Cell a = loop[(i + loop.size() - 1) % loop.size()], b = loop[i], c = loop[(i + 1) % loop.size()];
        bool straight =
            (b.first - a.first) * (c.second - b.second) == (b.second - a.second) * (c.first - b.first);
        if (straight && !keepCollinear) continue;
        p.push_back(
            {offset.x + static_cast<float>(b.first) * cell, offset.y + static_cast<float>(b.second) * cell});
    }
    return p;
}

inline double PolygonArea(const Polygon& p) {
    double a = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const Vector2& u = p[i];
        const Vector2& v = p[(i + 1) % p.size()];
        a += double(u.x) * v.y - double(v.x) * u.y;
    }
    return a * 0.5;
}

}  // namespace engine::geometry_test
