/*
 * Lights up over the parent block: the shape is attached at the block's own scale, the systems
 * take the block's colour, and each emits a fixed burst.
 */
#include "game/Game/FX/LightUpFX.h"

#include "engine/core/GameObject.h"
#include "game/Data/ObjectPool.h"
#include "game/Game/BlockController.h"

namespace Sparkwell::Game {
using namespace engine;

void LightUpFX::Burst(Transform* parent, ParticleSystemShapeType shapeType, Vector3 scale, float radius,
                      std::shared_ptr<Mesh> mesh) {
    Attach(parent, shapeType, scale, radius, mesh, 1);
    // The colour goes in before the Emit calls so the new particles start with it. Without a
    // parent or a BlockController, the systems keep the start colour they already have.
    if (BlockController* block = parent ? parent->gameObject()->GetComponent<BlockController>() : nullptr) {
        for (ParticleSystem* p : {ps.get(), trail.get(), glow.get()})
            if (p) p->main.startColor = block->color;
    }
    if (ps) {
        ps->Play();
        ps->Emit(80);
    }
    if (trail) trail->Emit(20);
    if (glow) glow->Emit(1);
    SetEnabled(true);
}

void LightUpFX::ReturnToPool() { Data::ObjectPool::ReturnLightUpFX(this); }

}  // namespace Sparkwell::Game
