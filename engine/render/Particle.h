#pragma once
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

// One live particle, as ParticleSystem::GetParticles hands it out. Positions and velocities are in
// the system's simulation space (world, or the system's local space). A particle whose
// remainingLifetime is set to 0 or less dies at the next update.
struct Particle {
    Vector3 position;
    Vector3 velocity;
    Color startColor = Color::white();
    float startSize = 1;
    float rotation = 0;  // degrees
    float remainingLifetime = 1;
    float startLifetime = 1;
    uint32_t randomSeed = 0;
    // 0 at birth, 1 at death.
    float normalizedAge() const {
        return startLifetime > 0 ? Mathf::Clamp01(1.0f - remainingLifetime / startLifetime) : 1.0f;
    }
};

}  // namespace engine
