/*
 * Holds the on/off value, mirrors it in the check mark's alpha and sends clicks through SetIsOn,
 * which raises the event once both are up to date.
 */
#include "engine/ui/Toggle.h"

namespace engine {

void Toggle::Awake() {
    Selectable::Awake();
    ShowGraphic();
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic.get()) {
        Color c = g->rendererColor();
        c.a = isOn_ ? 1.0f : 0.0f;
        g->SetRendererColor(c);
    }
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    ShowGraphic();
}

void Toggle::SetIsOn(bool on) {
    if (on == isOn_) {
        ShowGraphic();
        return;
    }
    SetIsOnWithoutNotify(on);
    // Invokes a local copy, so the member itself is not running while listeners change it.
    Event<bool> raise = onValueChanged;
    raise.Invoke(on);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

}  // namespace engine
