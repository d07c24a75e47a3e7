#pragma once
#include <memory>

namespace engine {
class AnimatorController;
}

namespace Sparkwell::Content {

// The popups' slide animations: "PopupSlideOpen" grows the window in, "PopupSlideClosed" shrinks it
// out; each ends by calling OpenAnimationComplete / CloseAnimationComplete. An idle default state
// keeps an enabled animator from playing either on its own.
class PopupAnimation {
public:
    static constexpr float kOpenSeconds = 0.25f;
    static constexpr float kCloseSeconds = 0.2f;
    static std::shared_ptr<const engine::AnimatorController> Controller();
};

}  // namespace Sparkwell::Content
