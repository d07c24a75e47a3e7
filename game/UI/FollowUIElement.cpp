#include "game/UI/FollowUIElement.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace Sparkwell::UI {

void FollowUIElement::Start() {
    if (!cam) cam = engine::Camera::main();
}

// The target's world position as it is, also for a target in screen space: mapping it through
// the camera first would be replaced by this same position.
void FollowUIElement::LateUpdate() {
    if (!target) return;
    targetPosWS = target->transform()->position();
    transform()->SetPosition({targetPosWS.x, targetPosWS.y, zOffset});
}

}  // namespace Sparkwell::UI
