#pragma once
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Particle.h"

namespace engine {
class Material;
class ParticleSystem;
class Transform;
}  // namespace engine

namespace Sparkwell::Game {

// Draws a particle system's particles towards a moving object (or its joints), trailing behind it.
class ParticleFollow : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> BlackHole;
    engine::Vector3 blackHoleOffset{};
    std::vector<engine::Ref<engine::Transform>> joints;
    std::shared_ptr<engine::Material> mat;
    float offset = 2;
    float followSpeed = 1;
    engine::Ref<engine::ParticleSystem> PS;
    std::vector<engine::Particle> particles;
    std::vector<engine::Vector4> customData;

    void Awake() override;
    void Update() override;

private:
    engine::Vector3 _blackHolePos{};
    int aliveParticles = 0;
    int changedCount = 0;
};

}  // namespace Sparkwell::Game
