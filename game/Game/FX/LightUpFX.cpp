#include "game/Game/FX/LightUpFX.h"

#include "engine/core/GameObject.h"
#include "game/Data/ObjectPool.h"
#include "game/Game/BlockController.h"
#include "game/Game/FX/ParticleShape.h"

namespace Sparkwell::Game {
using namespace engine;

void LightUpFX::Awake() {
    if (!ps) ps = GetComponent<ParticleSystem>();
}

void LightUpFX::PlayBox(Transform* parent, Vector3 scale) {
    Play(parent, ParticleSystemShapeType::Box, scale, 0, nullptr);
}

void LightUpFX::PlayCircle(Transform* parent, float radius) {
    Play(parent, ParticleSystemShapeType::Circle, {1, 1, 1}, radius, nullptr);
}

void LightUpFX::PlayPolygon(Transform* parent, std::shared_ptr<Mesh> mesh) {
    Play(parent, ParticleSystemShapeType::Mesh, {1, 1, 1}, 0, std::move(mesh));
}

void LightUpFX::Play(Transform* parent, ParticleSystemShapeType type, Vector3 scale, float radius,
                     std::shared_ptr<Mesh> mesh) {
    if (!ps) ps = GetComponent<ParticleSystem>();
    transform()->SetParent(parent);
    transform()->SetLocalPosition({});
    transform()->SetLocalRotation(0);
    SetEmitterShape(ps.get(), type, scale, radius, mesh);
    SetEmitterShape(trail.get(), type, scale, radius, mesh);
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

void LightUpFX::Update() {
    if (ps && ps->isPlaying()) return;
    SetEnabled(false);
    Data::ObjectPool::ReturnLightUpFX(this);
}

}  // namespace Sparkwell::Game
