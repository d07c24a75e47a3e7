#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace Sparkwell::UI {

// A HUD item that shrinks when the safe area is smaller than the screen.
class SqueezeForIphoneX : public engine::Behaviour {
public:
    engine::Vector2 scaleValue{1, 1};

    // Scales the item's local x and y; repeated calls compound.
    void Squeeze();
};

}  // namespace Sparkwell::UI
