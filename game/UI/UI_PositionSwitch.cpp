/*
 * Moves a layout element between two anchored positions; without a RectTransform, Toggle does
 * nothing.
 */
#include "game/UI/UI_PositionSwitch.h"

#include "engine/ui/RectTransform.h"

namespace Sparkwell::UI {

void UI_PositionSwitch::Toggle(bool value) {
    if (auto* rt = dynamic_cast<engine::RectTransform*>(transform()))
        rt->SetAnchoredPosition(value ? posB : posA);
}

}  // namespace Sparkwell::UI
