#pragma once
#include <string>

namespace Sparkwell::Game {

struct GameLevelData;

// What a document that reads and keeps to LevelLimits must also have to be playable: shapes with a
// size, polygons that make a collider, a block to light. Checked by `check-levels` and before a
// level file is played; the level loader builds what it is given.
struct LevelRules {
    // The first rule the document breaks, as "key path: reason", or an empty string.
    static std::string Check(const GameLevelData& data);
};

}  // namespace Sparkwell::Game
