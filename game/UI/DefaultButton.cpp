/*
 * Checks once per frame for a key press and drops it unless the button could be clicked now; a
 * dropped press is not kept for later.
 */
#include "game/UI/DefaultButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/ui/Button.h"
#include "game/UI/CanvasController.h"
#include "game/UI/UI_Popup.h"

namespace Sparkwell::UI {

void DefaultButton::Update() {
    using engine::Input;
    using engine::KeyCode;
    if (!Input::GetKeyDown(KeyCode::Return) && !Input::GetKeyDown(KeyCode::Space)) return;
    if (CanvasController::AnimationCount() > 0) return;
    auto* button = gameObject()->GetComponent<engine::Button>();
    if (!button || !button->IsInteractable() || !gameObject()->activeInHierarchy()) return;
    // A button inside a popup skips the open-popup test, which its own popup would otherwise fail.
    const bool onPopup = gameObject()->GetComponentInParent<UI_Popup>() != nullptr;
    if (!onPopup && CanvasController::HasOpenPopups()) return;
    // Runs the click listeners directly, without a pointer event.
    button->onClick.Invoke();
}

}  // namespace Sparkwell::UI
