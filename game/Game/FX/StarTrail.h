#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class ParticleSystem;
}

namespace Sparkwell::Game {

class CollectibleController;

// A picked-up star leaves a glittering trail on its short flight into the player.
class StarTrail : public engine::Behaviour {
public:
    engine::Ref<CollectibleController> collectible;
    engine::Ref<engine::ParticleSystem> trail;  // world space, emits only when told
    float spacing = 0.12f;                      // world units between trail particles

    void LateUpdate() override;

private:
    bool _started = false;
    engine::Vector2 _last{};
};

}  // namespace Sparkwell::Game
