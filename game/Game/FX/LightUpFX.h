#pragma once
#include "game/Game/FX/BlockBurstFX.h"

namespace Sparkwell::Game {

// The burst a block plays as it lights, emitted over the block's own shape in its colour.
class LightUpFX : public BlockBurstFX {
public:
    engine::Ref<engine::ParticleSystem> glow;

protected:
    void Burst(engine::Transform* parent, engine::ParticleSystemShapeType shapeType, engine::Vector3 scale,
               float radius, std::shared_ptr<engine::Mesh> mesh) override;
    void ReturnToPool() override;
};

}  // namespace Sparkwell::Game
