/*
 * Flies a pick-up into a body, then plays an effect and a sound and destroys the object.
 * MoveToTransform records the start and sets target, which also serves as the flag that makes
 * Update run the flight. The component getters look up on first use and keep the result, so they
 * need no set-up call.
 */
#include "game/Game/CollectibleController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/Data/ObjectPool.h"
#include "game/Game/FX/ParticleFXBasic.h"
#include "game/Sound/SoundManager.h"

namespace Sparkwell::Game {
using namespace engine;

Rigidbody2D* CollectibleController::rb2d() {
    if (!_rb2d) _rb2d = GetComponent<Rigidbody2D>();
    return _rb2d.get();
}
Collider2D* CollectibleController::col() {
    if (!_col) _col = GetComponent<Collider2D>();
    return _col.get();
}
Collider2D* CollectibleController::childCol() {
    if (!_childCol && transform()->childCount() > 0)
        _childCol = transform()->GetChild(0)->gameObject()->GetComponent<Collider2D>();
    return _childCol.get();
}

void CollectibleController::MoveToTransform(Rigidbody2D* body) {
    // A call during a flight is ignored, so a second touch cannot restart it.
    if (target || !body) return;
    if (Collider2D* c = col()) c->SetEnabled(false);
    if (Collider2D* c = childCol()) c->SetEnabled(false);
    vel = rb2d() ? rb2d()->velocity() : Vector2{};
    target = body;
    startPos = transform()->position();
    if (rb2d()) rb2d()->SetBodyType(RigidbodyType2D::Kinematic);
}

Rect CollectibleController::worldRect() {
    Vector3 p = transform()->position();
    Vector2 s = col() ? col()->bounds().size() : Vector2{1, 1};
    return Rect(p.x - s.x * 0.5f, p.y - s.y * 0.5f, s.x, s.y);
}

void CollectibleController::Update() {
    if (!target) return;
    t += Time::deltaTime() / 0.2f;
    vel = vel * 0.9f;
    travel += vel * Time::fixedDeltaTime();
    Vector2 to = target->transform()->position();
    // The body's position is read anew each frame, so a moving body is still met. At t = 0.5 the
    // pick-up is halfway between its drifting start and the body.
    Vector2 p = Vector2::Lerp(startPos + travel, to, t);
    transform()->SetPosition({p.x, p.y, transform()->position().z});
    if (t >= 1) {
        if (ParticleFXBasic* fx = Data::ObjectPool::GetStarFX()) {
            fx->transform()->SetPosition(transform()->position());
            fx->Play();
        }
        Sound::SoundManager::PlaySound("CollectStar");
        Destroy(gameObject());
        // Further Update calls now return at once, so the effect and sound are not repeated.
        target = nullptr;
    }
}

}  // namespace Sparkwell::Game
