#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class SpriteRenderer;
}

namespace Sparkwell::Game {

// A copy of the background kept on top of it: same place and size, world scale 1.
class MirrorBG : public engine::Behaviour {
public:
    engine::Ref<engine::SpriteRenderer> target;
    engine::Ref<engine::SpriteRenderer> sr;

    void UpdateBG();
    void Awake() override;
};

}  // namespace Sparkwell::Game
