#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class CircleCollider2D;
class PointEffector2D;
class SpriteRenderer;
class ParticleSystem;
}  // namespace engine

namespace Sparkwell::Game {

// The force field of a block: a circular trigger whose point effector pulls bodies in (negative
// power) or pushes them out, with a disc and particles showing which.
class EffectorController : public engine::Behaviour {
public:
    engine::Ref<engine::CircleCollider2D> col;
    engine::Ref<engine::PointEffector2D> effector;
    engine::Ref<engine::SpriteRenderer> sr;
    engine::Ref<engine::ParticleSystem> attractParticles;
    engine::Ref<engine::ParticleSystem> deflectParticles;

    void Setup(float radius, float power, engine::Color color, float damper);
};

}  // namespace Sparkwell::Game
