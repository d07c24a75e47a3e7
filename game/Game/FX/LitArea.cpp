/*
 * Plays one clip and hands the object back to the pool when the clip's event fires.
 */
#include "game/Game/FX/LitArea.h"

#include "engine/core/GameObject.h"
#include "engine/render/Animator.h"
#include "game/Data/ObjectPool.h"

namespace Sparkwell::Game {
using namespace engine;

void LitArea::Awake() {
    if (!anim) anim = GetComponent<Animator>();
    // Registers once per object; a second handler would return it to the pool twice. A negative
    // result leaves the flag false.
    if (anim && !_listening)
        _listening = anim->AddEvent("AnimationComplete", [this] { AnimationComplete(); }) >= 0;
}

void LitArea::Play() {
    if (anim) anim->Play(clipName);
}

void LitArea::AnimationComplete() { Data::ObjectPool::ReturnLitArea(this); }

}  // namespace Sparkwell::Game
