#pragma once
#include <memory>

namespace engine {
class AnimatorController;
}

namespace Sparkwell::Content {

// The popups' slide animations: "PopupSlideOpen" fades the popup in (the canvas group on its root)
// while its "Frame" child rises into place, "PopupSlideClosed" fades it out while the frame sinks;
// each ends by calling OpenAnimationComplete / CloseAnimationComplete. An idle default state keeps
// an enabled animator from playing either on its own.
class PopupAnimation {
public:
    static constexpr float kOpenSeconds = 0.25f;
    static constexpr float kCloseSeconds = 0.2f;
    static constexpr const char* kSlidePath = "Frame";
    static constexpr float kSlideDistance = 160;
    static std::shared_ptr<const engine::AnimatorController> Controller();
};

}  // namespace Sparkwell::Content
