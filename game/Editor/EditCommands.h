#pragma once
#include <string>

#include "engine/core/Math.h"
#include "game/Editor/ItemRef.h"
#include "game/Game/GameLevelData.h"

namespace Sparkwell::Editor {

// Sides of a block that carry spike strips.
enum class SpikeSide { Top, Bottom, Left, Right };

// The edits the editor makes to a document. Each changes `d` (and the selection where items come
// or go) and returns false, leaving both as they were, when it does not apply; `why` then says why.
namespace EditCommands {

bool Move(Game::GameLevelData& d, const Selection& sel, engine::Vector2 delta);
// Turns the selected blocks and walls about their own positions.
bool Rotate(Game::GameLevelData& d, const Selection& sel, float degrees);
bool SetAngle(Game::GameLevelData& d, ItemRef item, float degrees);
// New width and height (see LevelGeometry::Size), about the item's position; at least 0.1 each.
bool Resize(Game::GameLevelData& d, ItemRef item, engine::Vector2 size);
// Copies of the selected blocks, walls, stars and zones, shifted by `offset`; they become the selection.
bool Duplicate(Game::GameLevelData& d, Selection& sel, engine::Vector2 offset, std::string& why);
bool Delete(Game::GameLevelData& d, Selection& sel, std::string& why);

// Points of polygons, cut points and zone outlines, in the list's own coordinates.
bool InsertPoint(Game::GameLevelData& d, PointRef at, engine::Vector2 local, std::string& why);
bool MovePoint(Game::GameLevelData& d, PointRef at, engine::Vector2 local);
bool RemovePoint(Game::GameLevelData& d, PointRef at, std::string& why);

bool SetSpikes(Game::GameLevelData& d, int block, SpikeSide side, bool use, float from, float to);
bool SetPlayerStart(Game::GameLevelData& d, engine::Vector2 at);
// Replaces a block's record as the inspector edits it. A block turned into a polygon without an
// outline takes its box's corners; one made to explode without cut points gets two inside its box.
bool SetBlock(Game::GameLevelData& d, int block, Game::BlockData record);

// New items at a point; they become the selection.
bool AddBlock(Game::GameLevelData& d, Selection& sel, Game::ShapeType shape, engine::Vector2 at);
bool AddWall(Game::GameLevelData& d, Selection& sel, engine::Vector2 at);
bool AddStar(Game::GameLevelData& d, Selection& sel, engine::Vector2 at, std::string& why);
bool AddZone(Game::GameLevelData& d, Selection& sel, engine::Vector2 at, Game::ReviveZoneMode mode);

// The nearest multiple of `grid` (a grid of 0 keeps the value).
engine::Vector2 SnapToGrid(engine::Vector2 p, float grid);
// The move that puts the selection where the pointer asks, adjusted so that an edge of the
// moved selection meets an edge of another item when one lies within `tolerance`; else the
// selection's position lands on the grid.
engine::Vector2 SnapMove(const Game::GameLevelData& d, const Selection& sel, engine::Vector2 delta,
                         float grid, float tolerance);

}  // namespace EditCommands

}  // namespace Sparkwell::Editor
