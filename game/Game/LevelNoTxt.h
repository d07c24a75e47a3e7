#pragma once
#include "engine/core/Behaviour.h"

namespace Sparkwell::Game {

// A label that shows the current level's number each time it becomes visible.
class LevelNoTxt : public engine::Behaviour {
public:
    void OnEnable() override;
};

}  // namespace Sparkwell::Game
