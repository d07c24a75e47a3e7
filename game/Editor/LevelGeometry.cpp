/*
 * Works out where the items of a level lie and which of them a point or a box touches, reading the
 * level data without changing it. Outline is the base: Bounds encloses it, Pick tests a point
 * against it and PickBox compares the bounds. Lookups by reference go through Exists first, so a
 * stale index gives an empty, zero or null answer instead of reading past a list.
 */
#include "game/Editor/LevelGeometry.h"

#include <algorithm>
#include <cmath>

namespace Sparkwell::Editor {

using engine::Vector2;
using Game::GameLevelData;
using Game::ShapeType;

// The first point sets both corners, or the unset corners of a new box would be taken in as a
// point too. Adding (3,4) and then (5,2) gives the box from (3,2) to (5,4).
void Box2::Add(Vector2 p) {
    if (empty) {
        min = max = p;
        empty = false;
        return;
    }
    min = {std::min(min.x, p.x), std::min(min.y, p.y)};
    max = {std::max(max.x, p.x), std::max(max.y, p.y)};
}

void Box2::Add(const Box2& b) {
    // The corners of an empty box mark no place and must not stretch this one.
    if (b.empty) return;
    Add(b.min);
    Add(b.max);
}

bool Box2::Contains(Vector2 p) const {
    return !empty && p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
}

bool Box2::Overlaps(const Box2& b) const {
    // Boxes that just share an edge overlap; an empty box overlaps nothing.
    return !empty && !b.empty && min.x <= b.max.x && b.min.x <= max.x && min.y <= b.max.y && b.min.y <= max.y;
}

namespace LevelGeometry {

namespace {
// Positive degrees turn counterclockwise: (1,0) by 90 becomes (0,1).
Vector2 Turn(Vector2 v, float degrees) {
    float a = degrees * engine::Mathf::Deg2Rad, c = std::cos(a), s = std::sin(a);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

std::vector<Vector2> Circle(Vector2 centre, float r) {
    std::vector<Vector2> out;
    for (int i = 0; i < 32; ++i) {
        // Steps of 11.25 degrees; points 0, 8, 16 and 24 fall on the axes, so the bounds reach the
        // full radius.
        float a = i * 2 * engine::Mathf::PI / 32;
        out.push_back({centre.x + r * std::cos(a), centre.y + r * std::sin(a)});
    }
    return out;
}

std::vector<Vector2> Rect(Vector2 centre, Vector2 size, float degrees) {
    Vector2 h = size * 0.5f;
    std::vector<Vector2> out;
    // The corners go round in order, so that neighbours in the list form the edges InsidePolygon
    // walks.
    for (Vector2 c : {Vector2{-h.x, -h.y}, Vector2{h.x, -h.y}, Vector2{h.x, h.y}, Vector2{-h.x, h.y}})
        out.push_back(centre + Turn(c, degrees));
    return out;
}

template <class T>
bool InRange(const std::vector<T>& v, int i) {
    return i >= 0 && i < static_cast<int>(v.size());
}
}  // namespace

bool Exists(const GameLevelData& d, ItemRef r) {
    switch (r.kind) {
        case ItemKind::Player:
            // There is one player, so it answers to index 0 alone.
            return r.index == 0;
        case ItemKind::Block:
            return InRange(d.blockData, r.index);
        case ItemKind::Wall:
            return InRange(d.wallData, r.index);
        case ItemKind::Star:
            return InRange(d.starData, r.index);
        case ItemKind::Zone:
            return InRange(d.noReviveZonesData, r.index);
    }
    return false;
}

Vector2 Position(const GameLevelData& d, ItemRef r) {
    if (!Exists(d, r)) return {};
    switch (r.kind) {
        case ItemKind::Player:
            return d.player;
        case ItemKind::Block:
            return d.blockData[r.index].position;
        case ItemKind::Wall:
            return d.wallData[r.index].position;
        case ItemKind::Star:
            return d.starData[r.index];
        case ItemKind::Zone:
            // A zone stores just its points, so the centre of their bounds serves as its position.
            return Bounds(d, r).Centre();
    }
    return {};
}

float Angle(const GameLevelData& d, ItemRef r) {
    if (!Exists(d, r)) return 0;
    if (r.kind == ItemKind::Block) return d.blockData[r.index].rotation.ZDegrees();
    if (r.kind == ItemKind::Wall) return d.wallData[r.index].rotation.ZDegrees();
    return 0;
}

std::vector<Vector2> Outline(const GameLevelData& d, ItemRef r) {
    if (!Exists(d, r)) return {};
    switch (r.kind) {
        case ItemKind::Player:
            return Circle(d.player, kPlayerRadius);
        case ItemKind::Star:
            return Circle(d.starData[r.index], kStarRadius);
        case ItemKind::Wall: {
            const auto& w = d.wallData[r.index];
            return Rect(w.position, w.size, w.rotation.ZDegrees());
        }
        case ItemKind::Zone:
            return d.noReviveZonesData[r.index].positions;
        case ItemKind::Block: {
            const auto& b = d.blockData[r.index];
            float a = b.rotation.ZDegrees();
            if (b.shape == ShapeType::Circle) return Circle(b.position, b.circleRadius);
            if (b.shape == ShapeType::Polygon) {
                std::vector<Vector2> out;
                // Polygon points are relative to the block and unturned: turn first, then move.
                for (Vector2 p : b.polygonPoints) out.push_back(b.position + Turn(p, a));
                return out;
            }
            return Rect(b.position, b.boxSize, a);
        }
    }
    return {};
}

Box2 Bounds(const GameLevelData& d, ItemRef r) {
    Box2 b;
    for (Vector2 p : Outline(d, r)) b.Add(p);
    // A polygon block without points still gets a box, at its position. Zones are left out because
    // Position asks Bounds for them and the two would call each other without end; a zone without
    // points keeps an empty box.
    if (b.empty && Exists(d, r) && r.kind != ItemKind::Zone) b.Add(Position(d, r));
    return b;
}

Box2 Bounds(const GameLevelData& d, const std::vector<ItemRef>& refs) {
    Box2 b;
    for (ItemRef r : refs) b.Add(Bounds(d, r));
    return b;
}

// Boxes, polygons and walls are measured before their rotation: a 4 by 1 wall turned 90 degrees
// still gives (4,1), though its Bounds are 1 wide and 4 high.
Vector2 Size(const GameLevelData& d, ItemRef r) {
    if (!Exists(d, r)) return {};
    if (r.kind == ItemKind::Block) {
        const auto& b = d.blockData[r.index];
        if (b.shape == ShapeType::Box) return b.boxSize;
        if (b.shape == ShapeType::Circle) return {2 * b.circleRadius, 2 * b.circleRadius};
        Box2 box;
        for (Vector2 p : b.polygonPoints) box.Add(p);
        return box.Size();
    }
    if (r.kind == ItemKind::Wall) return d.wallData[r.index].size;
    return Bounds(d, r).Size();
}

std::vector<ItemRef> AllItems(const GameLevelData& d) {
    std::vector<ItemRef> out{{ItemKind::Player, 0}};
    for (int i = 0; i < static_cast<int>(d.blockData.size()); ++i) out.push_back({ItemKind::Block, i});
    for (int i = 0; i < static_cast<int>(d.wallData.size()); ++i) out.push_back({ItemKind::Wall, i});
    for (int i = 0; i < static_cast<int>(d.starData.size()); ++i) out.push_back({ItemKind::Star, i});
    for (int i = 0; i < static_cast<int>(d.noReviveZonesData.size()); ++i) out.push_back({ItemKind::Zone, i});
    return out;
}

// Flips `in` for each edge crossed by a ray from p towards greater x; an odd count means inside.
// For the square (0,0), (2,0), (2,2), (0,2) and p at (1,1) just the edge at x = 2 counts, so the
// result is true. With an empty list j wraps round, but the loop does not run.
bool InsidePolygon(const std::vector<Vector2>& poly, Vector2 p) {
    bool in = false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const Vector2 a = poly[i], b = poly[j];
        // The ends must lie on different sides of p.y, which also keeps b.y - a.y from being zero
        // in the division.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
    }
    return in;
}

bool Pick(const GameLevelData& d, Vector2 p, ItemRef& out) {
    // Small things on top, and later items over earlier ones, as the game draws them.
    const ItemKind order[] = {ItemKind::Player, ItemKind::Star, ItemKind::Block, ItemKind::Wall,
                              ItemKind::Zone};
    auto all = AllItems(d);
    for (ItemKind kind : order) {
        for (auto it = all.rbegin(); it != all.rend(); ++it) {
            if (it->kind != kind) continue;
            auto outline = Outline(d, *it);
            // Fewer than three points enclose nothing. When no item is hit, `out` keeps its old
            // value.
            if (outline.size() >= 3 && InsidePolygon(outline, p)) {
                out = *it;
                return true;
            }
        }
    }
    return false;
}

std::vector<ItemRef> PickBox(const GameLevelData& d, const Box2& box) {
    std::vector<ItemRef> out;
    // Bounds are compared, not outlines, so a turned block is also caught by a box that touches an
    // empty corner of its bounds.
    for (ItemRef r : AllItems(d))
        if (Bounds(d, r).Overlaps(box)) out.push_back(r);
    return out;
}

// The pointer leads into d and holds only while that list is neither resized nor replaced. Null
// means the item does not exist or has no such list.
const std::vector<Vector2>* Points(const GameLevelData& d, ItemRef item, PointList list) {
    if (!Exists(d, item)) return nullptr;
    if (list == PointList::Zone)
        return item.kind == ItemKind::Zone ? &d.noReviveZonesData[item.index].positions : nullptr;
    if (item.kind != ItemKind::Block) return nullptr;
    const auto& b = d.blockData[item.index];
    return list == PointList::Polygon ? &b.polygonPoints : &b.explodePoints;
}

Vector2 PointToLevel(const GameLevelData& d, ItemRef item, PointList list, Vector2 local) {
    if (list == PointList::Zone || item.kind != ItemKind::Block || !Exists(d, item)) return local;
    const auto& b = d.blockData[item.index];
    // On a block at (3,1) turned 90 degrees, local (1,0) becomes (3,2).
    return b.position + Turn(local, b.rotation.ZDegrees());
}

Vector2 LevelToPoint(const GameLevelData& d, ItemRef item, PointList list, Vector2 world) {
    if (list == PointList::Zone || item.kind != ItemKind::Block || !Exists(d, item)) return world;
    const auto& b = d.blockData[item.index];
    // The steps of PointToLevel undone in reverse: on the same block (3,2) moves to (0,1) and
    // turns back to (1,0).
    return Turn(world - b.position, -b.rotation.ZDegrees());
}

}  // namespace LevelGeometry

}  // namespace Sparkwell::Editor
