#pragma once
#include "engine/core/Behaviour.h"

namespace Sparkwell::Debug {

// A label showing the game's time scale, every frame.
class DebugTimeScale : public engine::Behaviour {
public:
    void LateUpdate() override;
};

}  // namespace Sparkwell::Debug
