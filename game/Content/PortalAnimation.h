#pragma once
#include <memory>

#include "engine/render/AnimatorController.h"

namespace engine {
class GameObject;
}

namespace Sparkwell::Content {

// The player's portal: it breathes and turns while it waits for the first tap, and on the trigger
// "StartPortal" swells and brightens until the character steps out of it.
class PortalAnimation {
public:
    static std::shared_ptr<const engine::AnimatorController> Controller();
    // The portal object: ring, halo, turning dashes, and its animator.
    static engine::GameObject* Build(engine::GameObject* player);
};

}  // namespace Sparkwell::Content
