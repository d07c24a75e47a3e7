/*
 * Routes a toggle's changes to the subclass's ToggleValue, looking the toggle up on the same
 * object when none is set.
 */
#include "game/UI/ToggleBase.h"

#include "engine/core/GameObject.h"

namespace Sparkwell::UI {

void ToggleBase::Awake() {
    if (!_toggle) _toggle = gameObject()->GetComponent<engine::Toggle>();
    if (engine::Toggle* t = _toggle.get()) {
        t->onValueChanged = decltype(t->onValueChanged){};
        t->onValueChanged.Subscribe([this](bool on) { ToggleValue(on); });
    }
}

}  // namespace Sparkwell::UI
