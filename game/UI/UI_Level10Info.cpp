/*
 * Clears the controls-tutorial flag as soon as the note shows, and opens the level-end popup when
 * it closes.
 */
#include "game/UI/UI_Level10Info.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/Data/GameDataBase.h"
#include "game/UI/CanvasController.h"
#include "game/UI/MenuServices.h"

namespace Sparkwell::UI {

void UI_Level10Info::OnShowing() {
    UI_Popup::OnShowing();
    Data::GameDataBase::PlayerData().showControlsTutorial(false);
    MenuServices::SetBannerAdArea(gameObject()->GetComponent<engine::RectTransform>());
}

void UI_Level10Info::ClosePopup() {
    // The level end opens from the completion callback, after the base class has hidden this popup
    // and closed the others.
    UI_Popup::ClosePopup([] { CanvasController::Open(Popups::GameEnded); });
}

}  // namespace Sparkwell::UI
