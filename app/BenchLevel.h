#pragma once
#include <string>

#include "game/Game/GameLevelData.h"

namespace app {

// Level documents of any size for `sparkwell bench`: the blocks and walls of a shipped level repeated
// in a grid of copies that do not touch, so the same mix of shapes and movers scales to N blocks.
class BenchLevel {
public:
    // The document `base` (a level's JSON text) grown or cut to exactly `blocks` blocks; empty when
    // `base` is not a level document.
    static std::string Tiled(const std::string& base, int blocks);
    // The same level as data, for sizes past what a document may hold (LevelLimits).
    static Sparkwell::Game::GameLevelData Tiled(const Sparkwell::Game::GameLevelData& base, int blocks);
};

}  // namespace app
