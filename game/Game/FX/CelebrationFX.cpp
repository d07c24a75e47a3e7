/*
 * Replays the effect on a new parent: both particle systems are stopped before Attach gets the new
 * shape, then started again and given an immediate burst on top, and the component is enabled
 * last.
 */
#include "game/Game/FX/CelebrationFX.h"

#include "game/Data/ObjectPool.h"

namespace Sparkwell::Game {
using namespace engine;

void CelebrationFX::Setup(Transform* parent, ParticleSystemShapeType shapeType, Vector3 scale, float radius,
                          std::shared_ptr<Mesh> mesh) {
    if (!ps) ps = GetComponent<ParticleSystem>();
    if (ps) ps->Stop(false);
    if (trail) trail->Stop(true);
    Attach(parent, shapeType, scale, radius, mesh, 1.5f);
    if (ps) {
        ps->Play(false);
        ps->Emit(120);
    }
    if (trail) {
        trail->Play();
        trail->Emit(30);
    }
    SetEnabled(true);
}

void CelebrationFX::ReturnToPool() { Data::ObjectPool::ReturnCelebrationFX(this); }

}  // namespace Sparkwell::Game
