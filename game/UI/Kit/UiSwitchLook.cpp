/*
 * Reads the toggle every frame and copies its state to the track, knob and icon, so a change made
 * from code shows as well as a tap. Unset parts are skipped.
 */
#include "game/UI/Kit/UiSwitchLook.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"

namespace Sparkwell::UI {
using namespace engine;

void UiSwitchLook::Awake() {
    if (!toggle) toggle = GetComponent<Toggle>();
    Apply();
}

void UiSwitchLook::LateUpdate() { Apply(); }

void UiSwitchLook::Apply() {
    Toggle* t = toggle.get();
    if (!t) return;
    bool on = t->isOn();
    if (Image* tr = track.get()) tr->color = on ? onColor : offColor;
    if (RectTransform* k = knob.get()) {
        Vector2 want{on ? travel : -travel, 0};
        if (k->anchoredPosition() != want) k->SetAnchoredPosition(want);
    }
    if (Image* i = icon.get()) {
        auto& s = on ? onIcon : offIcon;
        // Without a picture for this state the icon keeps its current one.
        if (s && i->sprite != s) i->sprite = s;
    }
}

}  // namespace Sparkwell::UI
