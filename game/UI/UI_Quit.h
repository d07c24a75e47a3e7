#pragma once
#include "game/UI/UI_Popup.h"

namespace Sparkwell::UI {

// "Quit the game?" Yes quits (saving on the way out), no closes the popup.
class UI_Quit : public UI_Popup {
public:
    void Yes();
    void No() { ClosePopup(); }
};

}  // namespace Sparkwell::UI
