#include "game/UI/UI_PopupRelayer.h"

#include "game/UI/CanvasController.h"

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
    CanvasController::Open(popUpOnHold);
    IsOnHold = false;
}

}  // namespace Sparkwell::UI
