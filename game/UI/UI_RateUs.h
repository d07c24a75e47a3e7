#pragma once
#include "game/UI/UI_Popup.h"

namespace Sparkwell::UI {

// The RateUs popup: rate, later or never; each leads on to the level-end popup of the won level.
class UI_RateUs : public UI_Popup {
public:
    void Rate();
    void Later();
    void Never();
    void Close();

    void OpenAnimationComplete() override;
    bool HandleBackPressed() override;
};

}  // namespace Sparkwell::UI
