/*
 * Each call of UpdateBG lays this object's sprite over the target at a fixed depth of -5, with the
 * same size and the scale of its parents cancelled.
 */
#include "game/Game/MirrorBG.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

namespace Sparkwell::Game {
using namespace engine;

void MirrorBG::Awake() {
    if (!sr) sr = GetComponent<SpriteRenderer>();
}

void MirrorBG::UpdateBG() {
    if (!target) return;
    Vector3 p = target->transform()->position();
    transform()->SetPosition({p.x, p.y, -5});
    if (sr) sr->size = target->size;
    // The scale must be 1 before measuring, or the last result would count again. Under an
    // unrotated parent scaled by 2, the unit vector then comes back as 0.5, which makes the world
    // scale 1.
    transform()->SetLocalScale({1, 1, 1});
    Vector2 unit = transform()->InverseTransformVector({1, 1});
    transform()->SetLocalScale({unit.x, unit.y, 1});
}

}  // namespace Sparkwell::Game
