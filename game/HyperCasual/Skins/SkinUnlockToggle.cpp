/*
 * Flips the shared developer switch when its button is clicked and rewrites the button's label.
 * Views that are already drawn are not refreshed from here.
 */
#include "game/HyperCasual/Skins/SkinUnlockToggle.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/Data/Localization.h"

namespace HyperCasual::Skins {

void SkinUnlockToggle::Awake() {
    // A button assigned beforehand wins over one on the same object.
    if (!Button) Button = gameObject()->GetComponent<engine::Button>();
    if (Button) _listener = Button->onClick.Subscribe([this] { Toggle(); });
}

void SkinUnlockToggle::OnDestroy() {
    // The listener captures this object, so it must not outlive it.
    if (Button && _listener) Button->onClick.Unsubscribe(_listener);
}

void SkinUnlockToggle::Toggle() {
    IsOn = !IsOn;
    RefreshLabel();
}

void SkinUnlockToggle::RefreshLabel() {
    if (!Button) return;
    if (auto* label = Button->gameObject()->GetComponentInChildren<engine::Text>(true))
        label->text = Sparkwell::Data::Localization::Text(IsOn ? "Toggle_On" : "Toggle_Off");
}

}  // namespace HyperCasual::Skins
