#pragma once
#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "game/Data/PooledObject.h"

namespace engine {
class Mesh;
class Transform;
}  // namespace engine

namespace Sparkwell::Game {

// The larger burst of the last block of a level, half again the block's size.
class CelebrationFX : public Data::PooledObject {
public:
    engine::Ref<engine::ParticleSystem> ps;
    engine::Ref<engine::ParticleSystem> trail;

    void PlayBox(engine::Transform* parent, engine::Vector3 scale);
    void PlayCircle(engine::Transform* parent, float radius);
    void PlayPolygon(engine::Transform* parent, std::shared_ptr<engine::Mesh> mesh);
    void Setup(engine::Transform* parent, engine::ParticleSystemShapeType shapeType, engine::Vector3 scale,
               float radius, std::shared_ptr<engine::Mesh> mesh);

    void Awake() override;
    void Update() override;
};

}  // namespace Sparkwell::Game
