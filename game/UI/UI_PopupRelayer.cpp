/*
 * Holds at most one popup in a single slot, so that a detour such as the booster shop can lead
 * back to it. IsOnHold alone tells whether the slot is filled; popUpOnHold keeps its last value
 * after the slot is emptied.
 */
#include "game/UI/UI_PopupRelayer.h"

#include "game/UI/CanvasController.h"
#include "game/UI/UI_GameEnded.h"

namespace Sparkwell::UI {

void UI_PopupRelayer::PutPopupOnHold(Popups popup) {
    IsOnHold = true;
    popUpOnHold = popup;
}

Popups UI_PopupRelayer::PullPopupOnHold() {
    IsOnHold = false;
    return popUpOnHold;
}

void UI_PopupRelayer::OpenOnHoldPopup() {
    if (!IsOnHold) return;
    if (popUpOnHold == Popups::GameEnded)
        if (auto* ended = CanvasController::GetPopup<UI_GameEnded>()) ended->SetFirstTimeOpen(false);
    CanvasController::Open(popUpOnHold);
    IsOnHold = false;
}

}  // namespace Sparkwell::UI
