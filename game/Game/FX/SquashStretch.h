#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

namespace Sparkwell::Game {

// Stretches the character's drawing on a jump and squashes it on a landing, then springs back.
// It sits on a picture-only object between the player's body and its figure, so the body, its
// collider and the figure's own animation never see it. The squash runs along the surface's
// normal with the feet held on the surface: this object turns to the normal and is scaled,
// `unspin` (its child) turns back, and `figure` (under it) sits `feet` units up the normal.
class SquashStretch : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> unspin, figure;
    float feet = 0.5f;
    // (across, along the normal) factors at the peak of each kick.
    engine::Vector2 jumpStretch{0.8f, 1.25f};
    engine::Vector2 landSquash{1.32f, 0.72f};
    float damping = 10;    // per second
    float frequency = 22;  // radians per second

    void Jump();
    // `normal`: the surface's, in world space.
    void Land(engine::Vector2 normal, float strength = 1);
    // The scale now, (across, along); (1, 1) at rest.
    engine::Vector2 current() const { return _current; }

    void Update() override;

private:
    void Kick(engine::Vector2 peak, engine::Vector2 axis);
    void Place(engine::Vector2 scale);
    engine::Vector2 _amount{};
    engine::Vector2 _axis{0, 1};
    float _t = 10;
    engine::Vector2 _current{1, 1};
};

}  // namespace Sparkwell::Game
