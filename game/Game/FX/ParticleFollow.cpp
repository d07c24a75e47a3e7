/*
 * Takes over the movement of live particles: each frame it reads them, moves each part of the way
 * to a target and writes them back. The last position is kept per particle in the Custom1 data,
 * which has to be written back along with the particles.
 */
#include "game/Game/FX/ParticleFollow.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"

namespace Sparkwell::Game {
using namespace engine;

void ParticleFollow::Awake() {
    if (!PS) PS = GetComponent<ParticleSystem>();
    if (PS) particles.reserve(PS->main.maxParticles);
}

void ParticleFollow::Update() {
    if (!PS || !BlackHole) return;
    _blackHolePos = BlackHole->position();
    aliveParticles = PS->GetParticles(particles);
    if (aliveParticles == 0) return;
    PS->GetCustomParticleData(customData, ParticleSystemCustomData::Custom1);
    customData.resize(aliveParticles);

    Vector2 heading;
    if (auto* rb = BlackHole->gameObject()->GetComponent<Rigidbody2D>())
        heading = rb->velocity().normalized();
    const float step = Time::deltaTime() * followSpeed;
    changedCount = 0;
    for (int i = 0; i < aliveParticles; ++i) {
        // Each particle aims at its own target; the trailing offset is applied once per particle.
        Vector3 target = _blackHolePos;
        if (!joints.empty()) {
            // Splits the particles evenly among the joints in index order: with 10 particles and 4
            // joints, particle 5 gives 2.0 and takes joint 2. An empty joint falls back to the
            // main target.
            size_t j =
                static_cast<size_t>(std::floor(static_cast<float>(i) / aliveParticles * joints.size()));
            if (j < joints.size() && joints[j]) target = joints[j]->position();
        }
        Particle& p = particles[i];
        Vector4& anchor = customData[i];
        // A near-zero anchor means the particle has not been handled yet, so it starts from where
        // it is.
        if (anchor.magnitude() < 0.0001f) anchor = {p.position.x, p.position.y, p.position.z, 0};
        if (mat) p.startColor = mat->color;
        // Moves the target back along the direction of travel: moving right with offset 2, it lies
        // 2 units to the left.
        target -= Vector3(heading * offset);
        // Without its own velocity, the particle moves only by the step below.
        p.velocity = {};
        Vector3 from(anchor.x, anchor.y, anchor.z);
        // The step is a share of the remaining distance: 0.02 s at speed 1 covers 2 percent of it.
        p.position = Vector3::Lerp(from, target, step);
        anchor = {p.position.x, p.position.y, p.position.z, 0};
        ++changedCount;
    }
    if (changedCount > 0) {
        PS->SetParticles(particles, aliveParticles);
        PS->SetCustomParticleData(customData, ParticleSystemCustomData::Custom1);
    }
}

}  // namespace Sparkwell::Game
