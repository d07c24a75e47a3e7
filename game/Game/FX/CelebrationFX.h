#pragma once
#include "game/Game/FX/BlockBurstFX.h"

namespace Sparkwell::Game {

// The larger burst of the last block of a level, half again the block's size.
class CelebrationFX : public BlockBurstFX {
public:
    void Setup(engine::Transform* parent, engine::ParticleSystemShapeType shapeType, engine::Vector3 scale,
               float radius, std::shared_ptr<engine::Mesh> mesh);

protected:
    void Burst(engine::Transform* parent, engine::ParticleSystemShapeType shapeType, engine::Vector3 scale,
               float radius, std::shared_ptr<engine::Mesh> mesh) override {
        Setup(parent, shapeType, scale, radius, std::move(mesh));
    }
    void ReturnToPool() override;
};

}  // namespace Sparkwell::Game
