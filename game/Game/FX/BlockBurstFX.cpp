/*
 * Parents a particle burst to a block and shapes its two emitters to match. The Play methods
 * reduce box, circle and mesh to one call of the subclass's Burst, for which Attach does the
 * placing, and Update hands the object back once the main system stops.
 */
#include "game/Game/FX/BlockBurstFX.h"

#include "engine/core/GameObject.h"
#include "game/Game/FX/ParticleShape.h"

namespace Sparkwell::Game {
using namespace engine;

void BlockBurstFX::Awake() {
    if (!ps) ps = GetComponent<ParticleSystem>();
}

void BlockBurstFX::PlayBox(Transform* parent, Vector3 scale) {
    Burst(parent, ParticleSystemShapeType::Box, scale, 0, nullptr);
}

void BlockBurstFX::PlayCircle(Transform* parent, float radius) {
    Burst(parent, ParticleSystemShapeType::Circle, {1, 1, 1}, radius, nullptr);
}

void BlockBurstFX::PlayPolygon(Transform* parent, std::shared_ptr<Mesh> mesh) {
    Burst(parent, ParticleSystemShapeType::Mesh, {1, 1, 1}, 0, std::move(mesh));
}

void BlockBurstFX::Attach(Transform* parent, ParticleSystemShapeType shapeType, Vector3 scale, float radius,
                          const std::shared_ptr<Mesh>& mesh, float grow) {
    // Repeats the lookup in Awake so that Attach does not depend on Awake having run.
    if (!ps) ps = GetComponent<ParticleSystem>();
    transform()->SetParent(parent);
    transform()->SetLocalPosition({});
    transform()->SetLocalRotation(0);
    SetEmitterShape(ps.get(), shapeType, scale * grow, radius * grow, mesh);
    SetEmitterShape(trail.get(), shapeType, scale * grow, radius * grow, mesh);
}

void BlockBurstFX::Update() {
    // A missing ps counts as finished, so the burst still goes back.
    if (ps && ps->isPlaying()) return;
    SetEnabled(false);
    ReturnToPool();
}

}  // namespace Sparkwell::Game
