#pragma once
#include "engine/core/Math.h"

namespace Sparkwell::Game {

// A cut line of an exploding block: from a cut point outwards to the block's boundary.
struct Edge {
    // Side of the boundary the cut ends on: 0 top, 1 right, 2 bottom, 3 left.
    int side = 0;
    engine::Vector2 start;
    engine::Vector2 end;
};

}  // namespace Sparkwell::Game
