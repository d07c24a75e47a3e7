#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "game/Editor/ItemRef.h"
#include "game/Game/GameLevelData.h"

namespace Sparkwell::Editor {

// Axis-aligned box in level coordinates.
struct Box2 {
    engine::Vector2 min{}, max{};
    bool empty = true;
    void Add(engine::Vector2 p);
    void Add(const Box2& b);
    engine::Vector2 Centre() const { return (min + max) * 0.5f; }
    engine::Vector2 Size() const { return max - min; }
    bool Contains(engine::Vector2 p) const;
    bool Overlaps(const Box2& b) const;
};

// Where items are, in level coordinates, as the game builds them (blocks turn about their position).
namespace LevelGeometry {
constexpr float kStarRadius = 0.5f;
constexpr float kPlayerRadius = 0.5f;

bool Exists(const Game::GameLevelData& d, ItemRef r);
engine::Vector2 Position(const Game::GameLevelData& d, ItemRef r);
// The item's outline (circles as 32 points).
std::vector<engine::Vector2> Outline(const Game::GameLevelData& d, ItemRef r);
Box2 Bounds(const Game::GameLevelData& d, ItemRef r);
Box2 Bounds(const Game::GameLevelData& d, const std::vector<ItemRef>& refs);
// Angle about z in degrees (blocks and walls; 0 for the rest).
float Angle(const Game::GameLevelData& d, ItemRef r);
// Width and height as edited by the resize handles: a box's size, a circle's diameter, the extent
// of a polygon or zone outline.
engine::Vector2 Size(const Game::GameLevelData& d, ItemRef r);

// Every item of the level, the player first, then blocks, walls, stars and zones.
std::vector<ItemRef> AllItems(const Game::GameLevelData& d);
// The topmost item whose outline holds p (stars and the player before blocks), or none.
bool Pick(const Game::GameLevelData& d, engine::Vector2 p, ItemRef& out);
// Every item whose bounds overlap the box.
std::vector<ItemRef> PickBox(const Game::GameLevelData& d, const Box2& box);

// A point of a list in level coordinates, and back (block points are in block coordinates).
const std::vector<engine::Vector2>* Points(const Game::GameLevelData& d, ItemRef item, PointList list);
engine::Vector2 PointToLevel(const Game::GameLevelData& d, ItemRef item, PointList list,
                             engine::Vector2 local);
engine::Vector2 LevelToPoint(const Game::GameLevelData& d, ItemRef item, PointList list,
                             engine::Vector2 world);

bool InsidePolygon(const std::vector<engine::Vector2>& poly, engine::Vector2 p);
}  // namespace LevelGeometry

}  // namespace Sparkwell::Editor
