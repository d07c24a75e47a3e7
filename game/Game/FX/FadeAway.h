#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class SpriteRenderer;
}

namespace Sparkwell::Game {

// A drawing left behind by something that vanished: it swells a little, fades and is destroyed.
class FadeAway : public engine::Behaviour {
public:
    engine::Ref<engine::SpriteRenderer> sr;
    float seconds = 0.35f;
    float grow = 0.15f;

    void Update() override;

private:
    float _t = 0;
    float _alpha = -1;
};

}  // namespace Sparkwell::Game
