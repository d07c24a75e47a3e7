/*
 * Declares the component that fits HUD roots to the safe area, with its targets and debug
 * switches. The defaults describe an uncut screen, and any other result triggers the squeeze
 * items.
 */
#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
class RectTransform;
}  // namespace engine

namespace Sparkwell::UI {

class SqueezeForIphoneX;

// Keeps HUD roots inside the screen's safe area on notched screens.
class IphoneXSupport : public engine::Behaviour {
public:
    engine::Ref<engine::Camera> cam;
    bool autoRun = true;
    bool debugForceApply = false;
    bool debugPreventApply = false;
    // Null entries in this list and the next are skipped.
    std::vector<engine::Ref<engine::RectTransform>> hudParents;
    std::vector<engine::Ref<SqueezeForIphoneX>> squeezeItems;
    engine::Vector2 defaultMin{0, 0};
    engine::Vector2 defaultMax{1, 1};

    void ApplySafeArea();
    static bool IsTablet(const engine::Camera* camera);
    static bool IsPhoneX(const engine::Camera*) { return false; }

    void OnEnable() override;
};

}  // namespace Sparkwell::UI
