#pragma once
#include "game/Singletons/SingletonCreate.h"
#include "game/UI/Popups.h"

namespace Sparkwell::UI {

// Parks one popup that must reopen after another popup has closed.
class UI_PopupRelayer : public Singletons::SingletonCreate<UI_PopupRelayer> {
public:
    Popups popUpOnHold = Popups::Settings;
    bool IsOnHold = false;

    // Parking again replaces the parked popup.
    void PutPopupOnHold(Popups popup);
    Popups PullPopupOnHold();
    bool IsPopupOnHold() const { return IsOnHold; }
    void RemovePreviousHeldPopup() { IsOnHold = false; }
    void OpenOnHoldPopup();
};

}  // namespace Sparkwell::UI
