#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Sparkwell::Game {

class PlayerController;

// The player's body while it rides a block or wall: it feels spikes and pick-ups for the player.
class PlayerDummy : public engine::Behaviour {
public:
    engine::Ref<PlayerController> player;

    void OnCollisionEnter2D(const engine::Collision2D& c) override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
};

}  // namespace Sparkwell::Game
