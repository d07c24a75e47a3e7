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

// The burst a block plays as it lights, emitted over the block's own shape in its colour.
class LightUpFX : public Data::PooledObject {
public:
    engine::Ref<engine::ParticleSystem> ps;
    engine::Ref<engine::ParticleSystem> glow;
    engine::Ref<engine::ParticleSystem> trail;

    void PlayBox(engine::Transform* parent, engine::Vector3 scale);
    void PlayCircle(engine::Transform* parent, float radius);
    void PlayPolygon(engine::Transform* parent, std::shared_ptr<engine::Mesh> mesh);

    void Awake() override;
    void Update() override;

private:
    void Play(engine::Transform* parent, engine::ParticleSystemShapeType type, engine::Vector3 scale,
              float radius, std::shared_ptr<engine::Mesh> mesh);
};

}  // namespace Sparkwell::Game
