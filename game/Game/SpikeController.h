#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class SpriteRenderer;
class BoxCollider2D;
}  // namespace engine

namespace Sparkwell::Game {

// A spike strip along a block side: a solid box collider that kills the player on contact.
// The block's outline draws the spikes, so the strip's own sprite stays off.
class SpikeController : public engine::Behaviour {
public:
    engine::Ref<engine::SpriteRenderer> sr;
    engine::Ref<engine::BoxCollider2D> col;

    void Setup(engine::Vector2 size);
};

}  // namespace Sparkwell::Game
