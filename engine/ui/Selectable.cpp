/*
 * Keeps two pointer flags, derives the state from them on demand and writes the matching colour to
 * the target graphic. LateUpdate repeats the tint, which picks up changes that come with no
 * pointer event, such as interactable being switched or a canvas group above turning interaction
 * off.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Selectable::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

bool Selectable::IsInteractable() const {
    return interactable && CanvasGroup::GroupsAllowInteraction(transform());
}

Selectable::State Selectable::currentState() const {
    // Disabled wins over a held press. A press dragged off the widget reads as Normal and turns
    // Pressed again when the pointer returns.
    if (!IsInteractable()) return State::Disabled;
    if (pointerDown_ && pointerInside_) return State::Pressed;
    return State::Normal;
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnDisable() {
    // Without the reset, a widget disabled while held could come back Pressed.
    pointerDown_ = pointerInside_ = false;
    ApplyTransition();
}

void Selectable::LateUpdate() { ApplyTransition(); }

void Selectable::ApplyTransition() {
    Graphic* g = targetGraphic.get();
    if (!g || transition != Transition::ColorTint) return;
    Color c = colors.normalColor;
    switch (currentState()) {
        case State::Normal:
            break;
        case State::Pressed:
            c = colors.pressedColor;
            break;
        case State::Disabled:
            c = colors.disabledColor;
            break;
    }
    g->SetRendererColor(c * colors.colorMultiplier);
}

void Selectable::OnPointerDown(PointerEventData&) {
    pointerDown_ = true;
    ApplyTransition();
}
void Selectable::OnPointerUp(PointerEventData&) {
    pointerDown_ = false;
    ApplyTransition();
}
// The tint follows in LateUpdate.
void Selectable::OnPointerEnter(PointerEventData&) { pointerInside_ = true; }
void Selectable::OnPointerExit(PointerEventData&) { pointerInside_ = false; }

}  // namespace engine
