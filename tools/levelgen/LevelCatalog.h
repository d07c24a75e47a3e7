#pragma once
#include <vector>

#include "tools/levelgen/LevelBuilder.h"

namespace levelgen {

// The levels of the game, in play order: each teaches one thing, first alone and easy, then in
// combination with what came before.
class LevelCatalog {
public:
    static std::vector<LevelBuilder> All();
};

}  // namespace levelgen
