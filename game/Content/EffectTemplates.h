#pragma once
#include "engine/core/Prefab.h"

namespace Sparkwell::Content {

// Builders of the pooled light effects and the aura booster's particles.
struct EffectTemplates {
    static engine::Prefab LightUpFX();
    static engine::Prefab CelebrationFX();
    static engine::Prefab LitArea();
    static engine::Prefab StarPickupFX();
    static engine::Prefab AuraParticles();
};

}  // namespace Sparkwell::Content
