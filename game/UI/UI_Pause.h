#pragma once
#include "engine/core/Ref.h"
#include "game/UI/UI_Popup.h"

namespace engine {
class Button;
}

namespace Sparkwell::UI {

// The pause popup: resume, replay or go home; the choice runs once the popup has slid out.
class UI_Pause : public UI_Popup {
public:
    enum class EndCloseAction : int { Resume = 0, Restart = 1, Home = 2, Settings = 3 };

    engine::Ref<engine::Button> btnClose;
    engine::Ref<engine::Button> btnReplay;
    engine::Ref<engine::Button> btnHome;
    engine::Ref<engine::Button> btnResume;

    void OnClickResume();
    void OnClickClose() { OnClickResume(); }
    void OnClickReplay();
    void OnClickHome();
    void ToggleInteraction(bool on);
    bool interactable() const { return _interactable; }
    EndCloseAction action() const { return _action; }

    void Start() override;
    void OnShowing() override;
    bool HandleBackPressed() override;
    void CloseAnimationComplete() override;

private:
    bool _interactable = true;
    EndCloseAction _action = EndCloseAction::Resume;
};

}  // namespace Sparkwell::UI
