#pragma once
#include <memory>

#include "engine/render/ParticleSystem.h"

namespace Sparkwell::Game {

// Points an effect's emitter at a block's shape: a box of `scale`, a circle of `radius` or a mesh.
inline void SetEmitterShape(engine::ParticleSystem* ps, engine::ParticleSystemShapeType type,
                            engine::Vector3 scale, float radius, const std::shared_ptr<engine::Mesh>& mesh) {
    if (!ps) return;
    ps->shape.enabled = true;
    ps->shape.shapeType = type;
    ps->shape.mesh = mesh;
    ps->shape.alignToDirection = false;
    ps->shape.scale = scale;
    ps->shape.radius = radius;
}

}  // namespace Sparkwell::Game
