#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/Game/CollectibleEffect.h"

namespace engine {
class Rigidbody2D;
class Collider2D;
}  // namespace engine

namespace Sparkwell::Game {

// A pick-up that flies into the player when touched.
class CollectibleController : public engine::Behaviour {
public:
    CollectibleEffect effect = CollectibleEffect::None;
    engine::Ref<engine::Rigidbody2D> target;
    engine::Vector2 startPos, travel, vel;
    float t = 0;

    engine::Rigidbody2D* rb2d();
    engine::Collider2D* col();
    engine::Collider2D* childCol();
    // Starts the 0.2 s flight into `body`.
    void MoveToTransform(engine::Rigidbody2D* body);
    engine::Rect worldRect();
    bool collected() const { return static_cast<bool>(target); }

    void Update() override;

private:
    engine::Ref<engine::Rigidbody2D> _rb2d;
    engine::Ref<engine::Collider2D> _col, _childCol;
};

}  // namespace Sparkwell::Game
