#include "game/Game/FX/CelebrationFX.h"

#include "engine/core/GameObject.h"
#include "game/Data/ObjectPool.h"
#include "game/Game/FX/ParticleShape.h"

namespace Sparkwell::Game {
using namespace engine;

void CelebrationFX::Awake() {
    if (!ps) ps = GetComponent<ParticleSystem>();
}

void CelebrationFX::PlayBox(Transform* parent, Vector3 scale) {
    Setup(parent, ParticleSystemShapeType::Box, scale, 0, nullptr);
}

void CelebrationFX::PlayCircle(Transform* parent, float radius) {
    Setup(parent, ParticleSystemShapeType::Circle, {1, 1, 1}, radius, nullptr);
}

void CelebrationFX::PlayPolygon(Transform* parent, std::shared_ptr<Mesh> mesh) {
    Setup(parent, ParticleSystemShapeType::Mesh, {1, 1, 1}, 0, std::move(mesh));
}

void CelebrationFX::Setup(Transform* parent, ParticleSystemShapeType shapeType, Vector3 scale, float radius,
                          std::shared_ptr<Mesh> mesh) {
    if (!ps) ps = GetComponent<ParticleSystem>();
    if (ps) ps->Stop(false);
    if (trail) trail->Stop(true);
    transform()->SetParent(parent);
    transform()->SetLocalPosition({});
    transform()->SetLocalRotation(0);
    SetEmitterShape(ps.get(), shapeType, scale * 1.5f, radius * 1.5f, mesh);
    SetEmitterShape(trail.get(), shapeType, scale * 1.5f, radius * 1.5f, mesh);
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

void CelebrationFX::Update() {
    if (ps && ps->isPlaying()) return;
    SetEnabled(false);
    Data::ObjectPool::ReturnCelebrationFX(this);
}

}  // namespace Sparkwell::Game
