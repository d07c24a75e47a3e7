#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace Sparkwell::UI {

// A layout element with two anchored positions: B makes room for the promotional display.
class UI_PositionSwitch : public engine::Behaviour {
public:
    engine::Vector2 posA;
    engine::Vector2 posB;

    void Toggle(bool value);
};

}  // namespace Sparkwell::UI
