#pragma once
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
}

namespace Sparkwell::UI {

// Base of every popup: slides in when shown and out on ClosePopup, counts its animations on the
// canvas controller (which blocks input meanwhile) and closes on the back key. The animator's
// "PopupSlideOpen" and "PopupSlideClosed" states end by calling OpenAnimationComplete and
// CloseAnimationComplete; a popup without them completes each animation at once.
class UI_Popup : public engine::Behaviour {
public:
    engine::Ref<engine::Animator> anim;
    std::function<void()> onAnimationComplete;

    // Runs each time the popup object is activated.
    virtual void OnShowing();
    virtual void ClosePopup() { ClosePopup(nullptr); }
    virtual void ClosePopup(std::function<void()> onComplete);
    virtual void OpenAnimationComplete();
    virtual void CloseAnimationComplete();
    // The per-frame step: the back key closes the popup.
    void Update() override;
    // True when the popup consumed the back key itself.
    virtual bool HandleBackPressed() { return false; }

    void Awake() override;
    void OnEnable() override { OnShowing(); }
    void OnDisable() override;

private:
    void BindAnimator();
    // Starts the animator state; false when there is none to play.
    bool PlayState(const char* state);
    bool _bound = false;
    // This popup's animations still counted on the controller.
    int _running = 0;
};

}  // namespace Sparkwell::UI
