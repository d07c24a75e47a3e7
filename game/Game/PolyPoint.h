#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace Sparkwell::Game {

// One corner of a polygon block: a child object whose local position is the corner.
struct PolyPoint {
    engine::Ref<engine::Transform> point;
    // An edge carries spikes when both of its corners have this set.
    bool addSpikes = false;
};

}  // namespace Sparkwell::Game
