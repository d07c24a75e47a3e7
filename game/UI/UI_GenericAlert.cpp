/*
 * Fills one shared alert window from a localised entry, wires its buttons for this opening only,
 * and slides it in and out. Open sets texts, visibility and click handlers, then Arrange sizes the
 * window and activation leads to OnEnable, which plays the opening slide. A click may start
 * CloseAlert, whose animation end hides the object. Each slide adds one to the canvas controller's
 * animation count and to _running, so OnDisable can return what an interrupted slide still holds.
 */
#include "game/UI/UI_GenericAlert.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Data/Localization.h"
#include "game/Sound/SoundManager.h"
#include "game/UI/CanvasController.h"
#include "game/UI/Kit/UiKit.h"

namespace Sparkwell::UI {
using namespace engine;

namespace {
// Accepts null and returns null, so Arrange can climb several levels and test only the last
// result.
RectTransform* AlertParentRect(const RectTransform* rt) {
    return rt && rt->parent() ? dynamic_cast<RectTransform*>(rt->parent()) : nullptr;
}

// Absent params leave the text unformatted; a present list, even an empty one, goes through
// Format.
std::string AlertText(const std::string& format, const UI_GenericAlert::Params& params) {
    return params ? Data::Localization::Format(format, *params) : format;
}
}  // namespace

UI_GenericAlert* UI_GenericAlert::Shared() {
    GameObject* go = CanvasController::GenericAlert();
    return go ? go->GetComponent<UI_GenericAlert>() : nullptr;
}

// One-button form: buttons 2 and 3 get null actions, so an entry that captions them makes the full
// overload log an error.
void UI_GenericAlert::Open(Data::AlertTypes alertType, Action btn1Action, Action cancelAction,
                           bool btn1AutoClose, bool cancelAutoClose, Params titleParams, Params bodyParams,
                           Params btn1Params) {
    Open(alertType, std::move(btn1Action), nullptr, nullptr, std::move(cancelAction), btn1AutoClose, true,
         true, cancelAutoClose, std::move(titleParams), std::move(bodyParams), std::move(btn1Params), {}, {});
}

void UI_GenericAlert::Open(Data::AlertTypes alertType, Action btn1Action, Action btn2Action,
                           Action cancelAction, bool btn1AutoClose, bool btn2AutoClose, bool cancelAutoClose,
                           Params titleParams, Params bodyParams, Params btn1Params, Params btn2Params) {
    Open(alertType, std::move(btn1Action), std::move(btn2Action), nullptr, std::move(cancelAction),
         btn1AutoClose, btn2AutoClose, true, cancelAutoClose, std::move(titleParams), std::move(bodyParams),
         std::move(btn1Params), std::move(btn2Params), {});
}

void UI_GenericAlert::Open(Data::AlertTypes alertType, Action btn1Action, Action btn2Action,
                           Action btn3Action, Action cancelAction, bool btn1AutoClose, bool btn2AutoClose,
                           bool btn3AutoClose, bool cancelAutoClose, Params titleParams, Params bodyParams,
                           Params btn1Params, Params btn2Params, Params btn3Params) {
    auto* loc = Data::Localization::Instance();
    const Data::LocalizedAlert* entry = loc ? loc->GetAlert(alertType) : nullptr;
    // Returns before anything is touched, so the window keeps its former texts, handlers and
    // visibility.
    if (!entry) return;  // the lookup logged the missing entry

    if (title) title->text = AlertText(entry->header, titleParams);
    if (body) body->text = AlertText(entry->body, bodyParams);
    std::string caption[3];
    const Params* params[3] = {&btn1Params, &btn2Params, &btn3Params};
    // An entry with fewer than three buttons leaves the remaining captions empty, and an empty
    // caption hides button 2 or 3 below.
    for (size_t k = 0; k < 3 && k < entry->buttons.size(); ++k)
        caption[k] = AlertText(entry->buttons[k], *params[k]);
    Ref<Text>* labels[3] = {&btn1Text, &btn2Text, &btn3Text};
    for (int k = 0; k < 3; ++k)
        if (*labels[k]) (*labels[k])->text = caption[k];

    const bool show2 = !caption[1].empty(), show3 = !caption[2].empty();
    // The first button is shown even without a caption, so an opened alert keeps one way to answer
    // it.
    if (btn1) btn1->gameObject()->SetActive(true);
    if (btn2) btn2->gameObject()->SetActive(show2);
    if (btn3) btn3->gameObject()->SetActive(show3);
    if (closeBtn) closeBtn->gameObject()->SetActive(static_cast<bool>(cancelAction));

    Ref<UI_GenericAlert> self(this);
    auto wire = [&self](Ref<Button>& button, bool autoClose, Action action) {
        if (!button) return;
        // The window is reused, so the listeners of the previous opening must go or their actions
        // would run again on this click.
        button->onClick = Event<>{};
        button->onClick.Subscribe([self, autoClose, action] {
            // Closing comes before the action. Without a closing animation the alert is already
            // hidden when the action runs, so an action that opens it again is not undone by this
            // close.
            if (autoClose && self) self->CloseAlert();
            if (action) action();
        });
    };
    wire(btn1, btn1AutoClose, btn1Action);
    wire(btn2, btn2AutoClose, btn2Action);
    wire(btn3, btn3AutoClose, btn3Action);
    wire(closeBtn, cancelAutoClose, cancelAction);
    // fadeBtn stays wired without a cancel action: closeBtn is then hidden, but a tap here still
    // closes the alert if cancelAutoClose is set.
    wire(fadeBtn, cancelAutoClose, cancelAction);

    // Only logs: the alert still opens, and a captioned button without an action does no more than
    // close it when its auto-close flag is set.
    if ((show2 && !btn2Action) || (show3 && !btn3Action))
        Log::Error("action count does not match btn text count??");

    Arrange();
    // Cleared before activation, since CloseAlert ignores calls while the flag is set.
    _closing = false;
    gameObject()->SetActive(true);
}

void UI_GenericAlert::Arrange() {
    constexpr float kTitle = 150, kBody = 270, kGap = 36, kSpacing = 28, kShadowSpread = 60;
    if (!btn1) return;
    RectTransform* content = AlertParentRect(btn1->rectTransform());
    RectTransform* window = AlertParentRect(content);
    if (!window) return;
    float y = 0;
    // Placed from the bottom up, so the first button ends on top. Hidden buttons take no space,
    // which is why Open sets visibility before it calls Arrange.
    for (Button* b : {btn3.get(), btn2.get(), btn1.get()}) {
        if (!b || !b->gameObject()->activeSelf()) continue;
        UiKit::Place(b->rectTransform(), {0.5f, 0}, {0, y});
        y += b->rectTransform()->sizeDelta().y + kSpacing;
    }
    // The loop adds a spacing after the last button too, so one is taken off. Two buttons 100 high
    // give y = 256, of which 228 counts, and the height is 684 plus twice the margin.
    float height = kTitle + 2 * UiStyle::Margin + kBody + kGap + y - kSpacing;
    window->SetSizeDelta({window->sizeDelta().x, height});
    // The shadow is a sibling of the window and does not follow its size; it reaches 60 units past
    // it on each side.
    if (RectTransform* frame = AlertParentRect(window))
        if (Transform* shadow = frame->transform()->Find("Shadow"))
            if (auto* rt = dynamic_cast<RectTransform*>(shadow))
                rt->SetSizeDelta({window->sizeDelta().x + 2 * kShadowSpread, height + 2 * kShadowSpread});
    if (body) {
        // Uses the same kBody as the height sum, so the text area and the space reserved for it
        // must change together.
        body->rectTransform()->SetSizeDelta({content->rect().width, kBody});
        UiKit::Place(body->rectTransform(), {0.5f, 1}, {0, 0});
    }
}

void UI_GenericAlert::Awake() { BindAnimator(); }

// Awake and OnEnable both call this; _bound keeps the events from being added twice, which would
// lower the animation count twice per slide.
void UI_GenericAlert::BindAnimator() {
    if (!anim) anim = GetComponent<Animator>();
    if (!anim || _bound) return;
    _bound = true;
    // Unscaled time lets the slides finish while the game's time scale is zero.
    anim->updateMode = AnimatorUpdateMode::UnscaledTime;
    Ref<UI_GenericAlert> self(this);
    anim->AddEvent("OpenAnimationComplete", [self] {
        if (self) self->OpenAnimationComplete();
    });
    anim->AddEvent("CloseAnimationComplete", [self] {
        if (self) self->CloseAnimationComplete();
    });
}

// False means no animation will run, so no end event will come and the caller must call the
// completion itself.
bool UI_GenericAlert::PlayState(const char* state) {
    if (!anim || !anim->HasState(state)) return false;
    anim->Play(state);
    return true;
}

void UI_GenericAlert::OnEnable() {
    BindAnimator();
    ++_running;
    CanvasController::AnimationCount(CanvasController::AnimationCount() + 1);
    Sound::SoundManager::PlaySound("PopupOpen");
    if (!PlayState("PopupSlideOpen")) OpenAnimationComplete();
}

void UI_GenericAlert::OpenAnimationComplete() {
    if (_running > 0) --_running;
    CanvasController::AnimationCount(CanvasController::AnimationCount() - 1);
}

void UI_GenericAlert::CloseAlert() {
    // A second tap while it slides out would count an animation that never ends.
    if (_closing || !gameObject()->activeSelf()) return;
    _closing = true;
    // If the opening slide is still running, _running becomes 2. Should its end event never come,
    // the close takes one off and OnDisable returns the other.
    ++_running;
    CanvasController::AnimationCount(CanvasController::AnimationCount() + 1);
    Sound::SoundManager::PlaySound("PopupClose");
    if (!PlayState("PopupSlideClosed")) CloseAnimationComplete();
}

void UI_GenericAlert::CloseAnimationComplete() {
    if (_running > 0) --_running;
    CanvasController::AnimationCount(CanvasController::AnimationCount() - 1);
    _closing = false;
    // Comes after this slide's count is released, so OnDisable finds in _running only what other
    // unfinished slides left.
    gameObject()->SetActive(false);
}

void UI_GenericAlert::OnDisable() {
    if (_running > 0) {
        CanvasController::AnimationCount(CanvasController::AnimationCount() - _running);
        _running = 0;
    }
    _closing = false;
}

}  // namespace Sparkwell::UI
