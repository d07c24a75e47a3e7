#include "engine/ui/Button.h"

namespace engine {

void Button::OnPointerClick(PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    // Raise a copy: a listener may replace or clear onClick while it runs.
    Event<> raise = onClick;
    raise.Invoke();
}

}  // namespace engine
