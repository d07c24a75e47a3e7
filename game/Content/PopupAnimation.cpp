#include "game/Content/PopupAnimation.h"

#include "engine/render/AnimationClip.h"
#include "engine/render/AnimatorController.h"

namespace Sparkwell::Content {
using namespace engine;

std::shared_ptr<const AnimatorController> PopupAnimation::Controller() {
    static std::shared_ptr<const AnimatorController> shared = [] {
        auto c = std::make_shared<AnimatorController>();
        c->name = "Popup";
        c->AddState("Idle", nullptr);
        auto open = std::make_shared<AnimationClip>("PopupSlideOpen");
        open->AddScaleKey("", 0, {0.85f, 0.85f, 1});
        open->AddScaleKey("", kOpenSeconds, {1, 1, 1});
        open->AddEndEvent("OpenAnimationComplete");
        c->AddState("PopupSlideOpen", open);
        auto close = std::make_shared<AnimationClip>("PopupSlideClosed");
        close->AddScaleKey("", 0, {1, 1, 1});
        close->AddScaleKey("", kCloseSeconds, {0.85f, 0.85f, 1});
        close->AddEndEvent("CloseAnimationComplete");
        c->AddState("PopupSlideClosed", close);
        c->SetDefaultState("Idle");
        return std::shared_ptr<const AnimatorController>(c);
    }();
    return shared;
}

}  // namespace Sparkwell::Content
