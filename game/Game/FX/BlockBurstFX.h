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

// A pooled particle burst a block plays over its own shape: `ps` and `trail` emit from the
// block's box, circle or mesh. Once `ps` has stopped the burst disables itself and goes back to
// its pool. LightUpFX and CelebrationFX differ only in how they emit.
class BlockBurstFX : public Data::PooledObject {
public:
    engine::Ref<engine::ParticleSystem> ps;
    engine::Ref<engine::ParticleSystem> trail;

    void PlayBox(engine::Transform* parent, engine::Vector3 scale);
    void PlayCircle(engine::Transform* parent, float radius);
    void PlayPolygon(engine::Transform* parent, std::shared_ptr<engine::Mesh> mesh);

    void Awake() override;
    void Update() override;

protected:
    virtual void Burst(engine::Transform* parent, engine::ParticleSystemShapeType shapeType,
                       engine::Vector3 scale, float radius, std::shared_ptr<engine::Mesh> mesh) = 0;
    virtual void ReturnToPool() = 0;
    // Moves the burst to the origin of `parent` and shapes both emitters, `grow` times the shape.
    void Attach(engine::Transform* parent, engine::ParticleSystemShapeType shapeType, engine::Vector3 scale,
                float radius, const std::shared_ptr<engine::Mesh>& mesh, float grow);
};

}  // namespace Sparkwell::Game
