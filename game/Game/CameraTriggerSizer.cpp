/*
 * Swaps the object's collider for a box or circle trigger when the shape asked for differs from
 * the one held in col, and resets the object's rotation in LateUpdate.
 */
#include "game/Game/CameraTriggerSizer.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/LayerMask.h"

namespace Sparkwell::Game {
using namespace engine;

void CameraTriggerSizer::Awake() {
    if (!col) col = GetComponent<Collider2D>();
}

void CameraTriggerSizer::LateUpdate() { transform()->SetRotation(0); }

template <class C>
C* CameraTriggerSizer::Ensure() {
    // A matching collider is only resized by the caller; a null col fails the cast and goes on to
    // build one.
    if (auto* same = dynamic_cast<C*>(col.get())) return same;
    // The object's other colliders go too, not just col, so no old shape lingers beside the new
    // one.
    for (Collider2D* c : gameObject()->GetComponents<Collider2D>()) Destroy(c);
    if (int layer = LayerMask::NameToLayer("CameraFocus"); layer >= 0) gameObject()->layer = layer;
    C* added = gameObject()->AddComponent<C>();
    added->SetIsTrigger(true);
    col = added;
    return added;
}

void CameraTriggerSizer::SetBox(Vector2 size) { Ensure<BoxCollider2D>()->SetSize(size); }

void CameraTriggerSizer::SetCircle(float radius) { Ensure<CircleCollider2D>()->SetRadius(radius); }

}  // namespace Sparkwell::Game
