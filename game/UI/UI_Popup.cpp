/*
 * Gives popups their slide animations, sounds, back key and completion callback. OnShowing and
 * ClosePopup each raise the controller's shared animation count, and the matching completion
 * method lowers it, called by an animator event or directly when the state is missing. _running
 * holds this popup's share of that count. Overrides of these methods need to call the base version
 * to keep the count balanced.
 */
#include "game/UI/UI_Popup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/render/Animator.h"
#include "game/Sound/SoundManager.h"
#include "game/UI/CanvasController.h"

namespace Sparkwell::UI {
using namespace engine;

void UI_Popup::Awake() { BindAnimator(); }

void UI_Popup::BindAnimator() {
    if (!anim) anim = GetComponent<Animator>();
    // Adding the events twice would run each completion twice and lower the shared count too far.
    if (!anim || _bound) return;
    _bound = true;
    // The game is often frozen while popups come and go.
    anim->updateMode = AnimatorUpdateMode::UnscaledTime;
    Ref<UI_Popup> self(this);
    anim->AddEvent("OpenAnimationComplete", [self] {
        if (self) self->OpenAnimationComplete();
    });
    anim->AddEvent("CloseAnimationComplete", [self] {
        if (self) self->CloseAnimationComplete();
    });
}

bool UI_Popup::PlayState(const char* state) {
    if (!anim || !anim->HasState(state)) return false;
    anim->Play(state);
    return true;
}

void UI_Popup::OnShowing() {
    BindAnimator();
    ++_running;
    CanvasController::AnimationCount(CanvasController::AnimationCount() + 1);
    Sound::SoundManager::PlaySound("PopupOpen");
    // Without the state no end event will come, so the completion runs at once, before OnShowing
    // returns.
    if (!PlayState("PopupSlideOpen")) OpenAnimationComplete();
}

void UI_Popup::OpenAnimationComplete() {
    if (_running > 0) --_running;
    CanvasController::AnimationCount(CanvasController::AnimationCount() - 1);
}

void UI_Popup::Update() {
    // HandleBackPressed is asked last because it may act on the press; it is reached only on a key
    // press with no slide running.
    if (Input::GetKeyDown(KeyCode::Escape) && CanvasController::AnimationCount() == 0 && !HandleBackPressed())
        ClosePopup();
}

void UI_Popup::ClosePopup(std::function<void()> onComplete) {
    // Stored before the slide starts, since a missing closing state completes the close inside
    // this call.
    onAnimationComplete = std::move(onComplete);
    Sound::SoundManager::PlaySound("PopupClose");
    ++_running;
    CanvasController::AnimationCount(CanvasController::AnimationCount() + 1);
    if (!PlayState("PopupSlideClosed")) CloseAnimationComplete();
}

void UI_Popup::CloseAnimationComplete() {
    if (_running > 0) --_running;
    CanvasController::AnimationCount(CanvasController::AnimationCount() - 1);
    gameObject()->SetActive(false);
    if (CanvasController* c = CanvasController::Instance()) c->CloseAllPopups();
    if (onAnimationComplete) {
        // Moved out and cleared before the call, so a callback that shows or closes this popup
        // again can store a new one without it being overwritten.
        auto done = std::move(onAnimationComplete);
        onAnimationComplete = nullptr;
        done();
    }
}

void UI_Popup::OnDisable() {
    // Hidden mid-animation (another popup opened): its end never comes, so release its count
    // rather than leave the input blocker up.
    if (_running > 0) {
        CanvasController::AnimationCount(CanvasController::AnimationCount() - _running);
        _running = 0;
    }
}

}  // namespace Sparkwell::UI
