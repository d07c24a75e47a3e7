#pragma once
#include "engine/core/Ref.h"
#include "game/UI/UI_Popup.h"

namespace engine {
class Image;
}

namespace Sparkwell::UI {

// A one-time note about the controls; closing it leads to the level-end popup. No step of the
// game's flow opens it today.
class UI_Level10Info : public UI_Popup {
public:
    engine::Ref<engine::Image> controlButton;

    void OnShowing() override;
    void ClosePopup() override;
};

// Small informational popups with nothing but their base behaviour.
class UI_Info : public UI_Popup {};
class UI_LevelSelect : public UI_Popup {};

}  // namespace Sparkwell::UI
