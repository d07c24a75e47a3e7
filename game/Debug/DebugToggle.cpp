/*
 * Runs the subclass's click action and then refreshes the label, and keeps stored switches as 1 or
 * 0 in the preference store.
 */
#include "game/Debug/DebugToggle.h"

#include "engine/core/GameObject.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace Sparkwell::Debug {

void DebugToggle::Awake() {
    _button = gameObject()->GetComponent<engine::Button>();
    _label = gameObject()->GetComponentInChildren<engine::Text>(true);
    if (_button)
        _token = _button->onClick.Subscribe([this] {
            // Acts before relabelling, so that Label() reads the new state.
            Click();
            Relabel();
        });
    Relabel();
}

void DebugToggle::OnDestroy() {
    // The token stays 0 when Awake found no button to subscribe to.
    if (_button && _token) _button->onClick.Unsubscribe(_token);
}

void DebugToggle::Relabel() {
    if (_label) _label->text = Label();
}

bool DebugStoredToggle::IsOn() const { return engine::PreferenceStore::GetInt(Key(), 0) == 1; }

void DebugStoredToggle::SetIsOn(bool on) const {
    engine::PreferenceStore::SetInt(Key(), on ? 1 : 0);
    engine::PreferenceStore::Save();
}

}  // namespace Sparkwell::Debug
