/*
 * Implements the editor's edits as free functions that keep no state and work directly on the
 * level and selection they are given. Items are addressed by kind and index into the level's
 * lists, so edits that add or remove items also rewrite the selection. The bool result tells
 * whether anything changed, which is what EditHistory::Apply expects from an edit. The two
 * snapping functions at the end change nothing and only compute positions or moves for a caller to
 * use.
 */
#include "game/Editor/EditCommands.h"

#include <algorithm>
#include <cmath>

#include "game/Editor/LevelGeometry.h"
#include "game/Game/LevelFields.h"

namespace Sparkwell::Editor::EditCommands {

using engine::Vector2;
using Game::BlockData;
using Game::GameLevelData;
using Game::ShapeType;

namespace {
// Smallest width or height Resize accepts; keeping it above zero means a later resize can still
// divide by the old size.
constexpr float kMinSize = 0.1f;

// Brings an angle into (-180, 180]: 270 becomes -90, and -180 becomes 180, so one direction has
// one value.
float Wrap(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    if (a > 180) a -= 360;
    if (a <= -180) a += 360;
    return a;
}

// The cast only removes the const that Points adds, because the level itself is passed in as
// mutable. Callers must handle null, which means the item has no list of that kind.
std::vector<Vector2>* MutablePoints(GameLevelData& d, ItemRef item, PointList list) {
    return const_cast<std::vector<Vector2>*>(LevelGeometry::Points(d, item, list));
}

// The limits come from the field tables' max values, so the editor and the level format share one
// number for each list.
size_t PointLimit(PointList list) {
    if (list == PointList::Explode)
        return static_cast<size_t>(Game::FindField<BlockData>("explodePoints")->max);
    if (list == PointList::Polygon)
        return static_cast<size_t>(Game::FindField<BlockData>("polygonPoints")->max);
    return static_cast<size_t>(Game::FindField<Game::ReviveZoneData>("positions")->max);
}

std::string Named(const char* stem, size_t index) { return std::string(stem) + "_" + std::to_string(index); }
}  // namespace

// References that no longer exist are skipped; the result is true when at least one item was
// moved.
bool Move(GameLevelData& d, const Selection& sel, Vector2 delta) {
    if (sel.items.empty() || (delta.x == 0 && delta.y == 0)) return false;
    bool moved = false;
    for (ItemRef r : sel.items) {
        if (!LevelGeometry::Exists(d, r)) continue;
        moved = true;
        switch (r.kind) {
            case ItemKind::Player:
                d.player += delta;
                break;
            case ItemKind::Block:
                d.blockData[r.index].position += delta;
                break;
            case ItemKind::Wall:
                d.wallData[r.index].position += delta;
                break;
            case ItemKind::Star:
                d.starData[r.index] += delta;
                break;
            // Zone outlines are stored in level coordinates, so each point has to be shifted, and
            // the safe spot travels with them.
            case ItemKind::Zone: {
                auto& z = d.noReviveZonesData[r.index];
                for (Vector2& p : z.positions) p += delta;
                z.safeSpotPosition += delta;
                break;
            }
        }
    }
    return moved;
}

// Sets an absolute angle. Players, stars and zones have no rotation to point at, so target stays
// null and the call returns false.
bool SetAngle(GameLevelData& d, ItemRef r, float degrees) {
    if (!LevelGeometry::Exists(d, r)) return false;
    Data::Quaternion q = Data::Quaternion::FromZDegrees(Wrap(degrees));
    Data::Quaternion* target = nullptr;
    if (r.kind == ItemKind::Block) target = &d.blockData[r.index].rotation;
    if (r.kind == ItemKind::Wall) target = &d.wallData[r.index].rotation;
    if (!target || *target == q) return false;
    *target = q;
    return true;
}

bool Rotate(GameLevelData& d, const Selection& sel, float degrees) {
    if (degrees == 0) return false;
    bool turned = false;
    // The |= evaluates SetAngle for each item even after one has turned; a short-circuiting ||
    // would stop at the first success. An angle of 170 turned by 20 is stored as -170.
    for (ItemRef r : sel.items) turned |= SetAngle(d, r, LevelGeometry::Angle(d, r) + degrees);
    return turned;
}

// Boxes and walls store their size directly, while polygons and zones have none, so their points
// are stretched by the ratio of new to old size.
bool Resize(GameLevelData& d, ItemRef r, Vector2 size) {
    if (!LevelGeometry::Exists(d, r)) return false;
    size = {std::max(size.x, kMinSize), std::max(size.y, kMinSize)};
    const Vector2 old = LevelGeometry::Size(d, r);
    auto scale = [&](std::vector<Vector2>& pts, Vector2 about) {
        // An axis with no extent keeps factor 1 instead of dividing by zero. Going from width 2 to
        // 3 gives 1.5, so a point 1 unit from the centre moves to 1.5.
        float sx = old.x > 0 ? size.x / old.x : 1, sy = old.y > 0 ? size.y / old.y : 1;
        for (Vector2& p : pts) p = {about.x + (p.x - about.x) * sx, about.y + (p.y - about.y) * sy};
    };
    switch (r.kind) {
        case ItemKind::Block: {
            BlockData& b = d.blockData[r.index];
            if (b.shape == ShapeType::Box) {
                if (b.boxSize == size) return false;
                b.boxSize = size;
            } else if (b.shape == ShapeType::Circle) {
                // A circle takes its diameter from the width alone; the requested height is
                // ignored.
                if (b.circleRadius == size.x * 0.5f) return false;
                b.circleRadius = size.x * 0.5f;
            } else {
                if (old == size) return false;
                // Polygon points are local to the block, so scaling about {0, 0} leaves the
                // block's position alone.
                scale(b.polygonPoints, {0, 0});
            }
            return true;
        }
        case ItemKind::Wall:
            if (d.wallData[r.index].size == size) return false;
            d.wallData[r.index].size = size;
            return true;
        case ItemKind::Zone: {
            if (old == size) return false;
            auto& z = d.noReviveZonesData[r.index];
            // Zone points are in level coordinates and need the outline's own centre as the fixed
            // point. The safe spot is not scaled.
            scale(z.positions, LevelGeometry::Bounds(d, r).Centre());
            return true;
        }
        default:
            return false;
    }
}

bool Duplicate(GameLevelData& d, Selection& sel, Vector2 offset, std::string& why) {
    int stars = 0;
    for (ItemRef r : sel.items) stars += r.kind == ItemKind::Star;
    // Checked before anything is copied, so a refusal leaves the level untouched even when blocks
    // or walls are selected along with the stars.
    if (stars && d.starData.size() + stars > static_cast<size_t>(GameLevelData::kMaxStars)) {
        why = "a level holds at most " + std::to_string(GameLevelData::kMaxStars) + " stars";
        return false;
    }
    std::vector<ItemRef> copies;
    for (ItemRef r : sel.items) {
        if (!LevelGeometry::Exists(d, r)) continue;
        switch (r.kind) {
            case ItemKind::Player:
                break;
            case ItemKind::Block: {
                // The copy is a separate object, since push_back may reallocate the list and
                // invalidate a reference into it.
                BlockData b = d.blockData[r.index];
                b.position += offset;
                b.name = Named("Block", d.blockData.size());
                // The size before push_back is the index the copy will get.
                copies.push_back({ItemKind::Block, static_cast<int>(d.blockData.size())});
                d.blockData.push_back(std::move(b));
                break;
            }
            case ItemKind::Wall: {
                Game::WallData w = d.wallData[r.index];
                w.position += offset;
                w.name = Named("Wall", d.wallData.size());
                copies.push_back({ItemKind::Wall, static_cast<int>(d.wallData.size())});
                d.wallData.push_back(std::move(w));
                break;
            }
            case ItemKind::Star:
                copies.push_back({ItemKind::Star, static_cast<int>(d.starData.size())});
                d.starData.push_back(d.starData[r.index] + offset);
                break;
            case ItemKind::Zone: {
                Game::ReviveZoneData z = d.noReviveZonesData[r.index];
                for (Vector2& p : z.positions) p += offset;
                z.safeSpotPosition += offset;
                z.name = Named("ReviveZone", d.noReviveZonesData.size());
                copies.push_back({ItemKind::Zone, static_cast<int>(d.noReviveZonesData.size())});
                d.noReviveZonesData.push_back(std::move(z));
                break;
            }
        }
    }
    if (copies.empty()) {
        why = "nothing to duplicate (the player start has no copy)";
        return false;
    }
    // The selection is replaced only now because the loop above was still iterating over it.
    sel.Set(std::move(copies));
    return true;
}

// Deletes what it can: a player start selected together with other items is left in place and does
// not block their removal.
bool Delete(GameLevelData& d, Selection& sel, std::string& why) {
    std::vector<ItemRef> gone;
    for (ItemRef r : sel.items)
        if (r.kind != ItemKind::Player && LevelGeometry::Exists(d, r)) gone.push_back(r);
    if (gone.empty()) {
        why = sel.items.empty() ? "nothing selected" : "the player start cannot be deleted";
        return false;
    }
    // From the back, so earlier indices stay valid.
    std::sort(gone.rbegin(), gone.rend());
    for (ItemRef r : gone) {
        switch (r.kind) {
            case ItemKind::Block:
                d.blockData.erase(d.blockData.begin() + r.index);
                break;
            case ItemKind::Wall:
                d.wallData.erase(d.wallData.begin() + r.index);
                break;
            case ItemKind::Star:
                d.starData.erase(d.starData.begin() + r.index);
                break;
            case ItemKind::Zone:
                d.noReviveZonesData.erase(d.noReviveZonesData.begin() + r.index);
                break;
            case ItemKind::Player:
                break;
        }
    }
    // The removed items' references are void, and erasing has shifted the indices of those behind
    // them, so no old reference may survive.
    sel.Clear();
    return true;
}

// Inserts before at.index; an index equal to the size appends, and anything outside the range is
// clamped to the nearest end.
bool InsertPoint(GameLevelData& d, PointRef at, Vector2 local, std::string& why) {
    auto* pts = MutablePoints(d, at.item, at.list);
    if (!pts) {
        why = "that item has no such points";
        return false;
    }
    if (pts->size() >= PointLimit(at.list)) {
        why = "at most " + std::to_string(PointLimit(at.list)) + " points";
        return false;
    }
    int i = std::clamp(at.index, 0, static_cast<int>(pts->size()));
    pts->insert(pts->begin() + i, local);
    return true;
}

// Moving a point to where it already is counts as no change and returns false.
bool MovePoint(GameLevelData& d, PointRef at, Vector2 local) {
    auto* pts = MutablePoints(d, at.item, at.list);
    if (!pts || at.index < 0 || at.index >= static_cast<int>(pts->size()) || (*pts)[at.index] == local)
        return false;
    (*pts)[at.index] = local;
    return true;
}

bool RemovePoint(GameLevelData& d, PointRef at, std::string& why) {
    auto* pts = MutablePoints(d, at.item, at.list);
    if (!pts || at.index < 0 || at.index >= static_cast<int>(pts->size())) {
        why = "no such point";
        return false;
    }
    // Three points are the fewest that enclose an area, which polygons and zone outlines both
    // need; cut points only need one.
    const size_t least = at.list == PointList::Explode ? 1 : 3;
    if (pts->size() <= least) {
        why = at.list == PointList::Explode ? "an exploding block keeps at least 1 cut point"
                                            : "a polygon keeps at least 3 points";
        return false;
    }
    pts->erase(pts->begin() + at.index);
    return true;
}

// The range is a fraction from 0 to 1. Since `to` is clamped to at least `from`, asking for 0.7 to
// 0.3 stores 0.7 to 0.7.
bool SetSpikes(GameLevelData& d, int block, SpikeSide side, bool use, float from, float to) {
    if (block < 0 || block >= static_cast<int>(d.blockData.size())) return false;
    BlockData& b = d.blockData[block];
    Game::SpikeSetup& s = side == SpikeSide::Top      ? b.topSpikes
                          : side == SpikeSide::Bottom ? b.botSpikes
                          : side == SpikeSide::Left   ? b.leftSpikes
                                                      : b.rightSpikes;
    from = std::clamp(from, 0.0f, 1.0f);
    to = std::clamp(to, from, 1.0f);
    if (s.useSpikes == use && s.minRange == from && s.maxRange == to) return false;
    s.useSpikes = use;
    s.minRange = from;
    s.maxRange = to;
    return true;
}

bool SetPlayerStart(GameLevelData& d, Vector2 at) {
    if (d.player == at) return false;
    d.player = at;
    return true;
}

bool SetBlock(GameLevelData& d, int block, BlockData b) {
    if (block < 0 || block >= static_cast<int>(d.blockData.size())) return false;
    const BlockData& was = d.blockData[block];
    // Half extents of the box; a record without a usable box size falls back to 3 by 1, giving h =
    // {1.5, 0.5}.
    Vector2 h = (b.boxSize.x > 0 && b.boxSize.y > 0 ? b.boxSize : Vector2{3, 1}) * 0.5f;
    if (b.shape == ShapeType::Polygon && was.shape != ShapeType::Polygon && b.polygonPoints.size() < 3)
        b.polygonPoints = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
    // Defaults are filled in only as the flag switches on. With a 3 wide box the cuts lie at x =
    // -0.75 and 0.75.
    if (b.useExplode && !was.useExplode && b.explodePoints.empty())
        b.explodePoints = {{-h.x * 0.5f, 0}, {h.x * 0.5f, 0}};
    // Compared in stored form and after the defaults are filled in, so a record that would be
    // written identically is no change.
    if (b.ToJson() == was.ToJson()) return false;
    d.blockData[block] = std::move(b);
    return true;
}

// Only the size field belonging to the chosen shape is filled in.
bool AddBlock(GameLevelData& d, Selection& sel, ShapeType shape, Vector2 at) {
    BlockData b;
    b.name = Named("Block", d.blockData.size());
    b.position = at;
    b.rotation = Data::Quaternion::identity();
    b.isKinematic = true;
    b.shape = shape;
    if (shape == ShapeType::Box) b.boxSize = {3, 1};
    if (shape == ShapeType::Circle) b.circleRadius = 1;
    if (shape == ShapeType::Polygon) b.polygonPoints = {{-1.5f, -0.5f}, {1.5f, -0.5f}, {0, 1}};
    // The index is taken before push_back, when the size still equals the new block's position in
    // the list.
    sel.Set({{ItemKind::Block, static_cast<int>(d.blockData.size())}});
    d.blockData.push_back(std::move(b));
    return true;
}

bool AddWall(GameLevelData& d, Selection& sel, Vector2 at) {
    Game::WallData w;
    w.name = Named("Wall", d.wallData.size());
    w.position = at;
    w.rotation = Data::Quaternion::identity();
    w.size = {1, 6};
    sel.Set({{ItemKind::Wall, static_cast<int>(d.wallData.size())}});
    d.wallData.push_back(std::move(w));
    return true;
}

bool AddStar(GameLevelData& d, Selection& sel, Vector2 at, std::string& why) {
    if (d.starData.size() >= static_cast<size_t>(GameLevelData::kMaxStars)) {
        why = "a level holds at most " + std::to_string(GameLevelData::kMaxStars) + " stars";
        return false;
    }
    sel.Set({{ItemKind::Star, static_cast<int>(d.starData.size())}});
    d.starData.push_back(at);
    return true;
}

bool AddZone(GameLevelData& d, Selection& sel, Vector2 at, Game::ReviveZoneMode mode) {
    Game::ReviveZoneData z;
    z.name = Named("ReviveZone", d.noReviveZonesData.size());
    // A 4 by 4 square around the point, with the safe spot in its middle.
    z.positions = {at + Vector2{-2, -2}, at + Vector2{2, -2}, at + Vector2{2, 2}, at + Vector2{-2, 2}};
    z.mode = mode;
    z.safeSpotPosition = at;
    sel.Set({{ItemKind::Zone, static_cast<int>(d.noReviveZonesData.size())}});
    d.noReviveZonesData.push_back(std::move(z));
    return true;
}

// With a grid of 0.5, 2.3 becomes round(4.6) * 0.5 = 2.5. The early return also prevents a
// division by zero.
Vector2 SnapToGrid(Vector2 p, float grid) {
    if (grid <= 0) return p;
    return {std::round(p.x / grid) * grid, std::round(p.y / grid) * grid};
}

// Treats x and y separately, so one axis can meet an edge while the other falls back to the grid.
Vector2 SnapMove(const GameLevelData& d, const Selection& sel, Vector2 delta, float grid, float tolerance) {
    if (sel.items.empty()) return delta;
    Box2 moved = LevelGeometry::Bounds(d, sel.items);
    moved.min += delta;
    moved.max += delta;
    // Starting at the tolerance with a strict comparison means a gap must be smaller than it to
    // snap, and of equal gaps the first found wins.
    float bestX = tolerance, bestY = tolerance, dx = 0, dy = 0;
    bool snappedX = false, snappedY = false;
    for (ItemRef r : LevelGeometry::AllItems(d)) {
        // Selected items move along and cannot be targets; zones are left out as targets too.
        if (sel.Has(r) || r.kind == ItemKind::Zone) continue;
        Box2 o = LevelGeometry::Bounds(d, r);
        if (o.empty) continue;
        for (float mine : {moved.min.x, moved.max.x})
            for (float theirs : {o.min.x, o.max.x})
                if (float gap = std::fabs(theirs - mine); gap < bestX)
                    bestX = gap, dx = theirs - mine, snappedX = true;
        for (float mine : {moved.min.y, moved.max.y})
            for (float theirs : {o.min.y, o.max.y})
                if (float gap = std::fabs(theirs - mine); gap < bestY)
                    bestY = gap, dy = theirs - mine, snappedY = true;
    }
    Vector2 anchor = LevelGeometry::Position(d, sel.items.front());
    // The first item's resulting position is rounded, not the delta: from 1.3, a move of 1 on a
    // 0.5 grid lands on 2.5, so the move becomes 1.2.
    Vector2 gridded = SnapToGrid(anchor + delta, grid) - anchor;
    return {snappedX ? delta.x + dx : gridded.x, snappedY ? delta.y + dy : gridded.y};
}

}  // namespace Sparkwell::Editor::EditCommands
