#pragma once
#include "game/UI/UI_Popup.h"

namespace Sparkwell::UI {

// A popup that only listens for booster-button selection and does nothing with it; the base
// behaviour otherwise.
class UI_GameStarted : public UI_Popup {
public:
    void OnBoosterSelected(int) {}
};

}  // namespace Sparkwell::UI
