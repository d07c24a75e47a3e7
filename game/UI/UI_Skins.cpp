/*
 * Leads from the skins panel back to the menu, and whenever the panel is enabled hands its own
 * rectangle to the menu services as the banner area.
 */
#include "game/UI/UI_Skins.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/UI/CanvasController.h"
#include "game/UI/MenuServices.h"

namespace Sparkwell::UI {

void UI_Skins::GoBack() { CanvasController::Open(Panels::Menu); }

void UI_Skins::OnEnable() {
    MenuServices::ShowCustom(false);
    MenuServices::SetBannerAdArea(gameObject()->GetComponent<engine::RectTransform>());
}

}  // namespace Sparkwell::UI
