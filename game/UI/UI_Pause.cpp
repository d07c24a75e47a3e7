/*
 * Records what the player chose in the pause popup and carries it out only when the closing slide
 * has ended. Replay and home first go through an interstitial, whose callback starts the close.
 * The buttons are locked from the click on, so a second choice cannot replace the first.
 * CloseAnimationComplete then reads _action to resume, restart or leave.
 */
#include "game/UI/UI_Pause.h"

#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "game/Analytics/SendDeltaEvent.h"
#include "game/Data/GameManager.h"
#include "game/HyperCasual/StatisticsService.h"
#include "game/UI/CanvasController.h"
#include "game/UI/MenuServices.h"
#include "game/UI/UI_Menu.h"

namespace Sparkwell::UI {
void UI_Pause::Start() {
    if (btnClose) btnClose->onClick.Subscribe([this] { OnClickClose(); });
    if (btnReplay) btnReplay->onClick.Subscribe([this] { OnClickReplay(); });
    if (btnHome) btnHome->onClick.Subscribe([this] { OnClickHome(); });
    if (btnResume) btnResume->onClick.Subscribe([this] { OnClickResume(); });
}

void UI_Pause::OnShowing() {
    UI_Popup::OnShowing();
    // The popup is shown repeatedly, so the last choice and the buttons it locked are reset.
    // Resume is also what a close by the back key will do.
    _action = EndCloseAction::Resume;
    ToggleInteraction(true);
    MenuServices::ShowCustom(true);
}

void UI_Pause::ToggleInteraction(bool on) {
    for (auto* b : {btnClose.get(), btnReplay.get(), btnHome.get(), btnResume.get()})
        if (b) b->interactable = on;
    _interactable = on;
}

void UI_Pause::OnClickResume() {
    _action = EndCloseAction::Resume;
    ToggleInteraction(false);
    ClosePopup();
}

void UI_Pause::OnClickReplay() {
    ToggleInteraction(false);
    // Must be set before the close begins: without a closing animation, ClosePopup reaches
    // CloseAnimationComplete within the same call.
    _action = EndCloseAction::Restart;
    engine::Ref<UI_Pause> self = this;
    // The popup may be gone when the callback comes, hence the Ref and its test.
    MenuServices::ShowInterstitial(MenuServices::Interstitial::ReplayLevel, [self] {
        if (self) self->ClosePopup();
    });
}

void UI_Pause::OnClickHome() {
    ToggleInteraction(false);
    _action = EndCloseAction::Home;
    engine::Ref<UI_Pause> self = this;
    MenuServices::ShowInterstitial(MenuServices::Interstitial::BackToMenu, [self] {
        if (self) self->ClosePopup();
    });
}

// True keeps the popup open. While the buttons are locked the back key is swallowed, so it cannot
// close the popup under a pending interstitial.
bool UI_Pause::HandleBackPressed() { return MenuServices::HandleBackButton() || !_interactable; }

void UI_Pause::CloseAnimationComplete() {
    // The base hides this popup and closes all others first; done later, that would also close the
    // pre-game popup a restart opens.
    UI_Popup::CloseAnimationComplete();
    auto* gm = Data::GameManager::Instance();
    if (!gm) return;
    switch (_action) {
        case EndCloseAction::Home:
            // Tweens are stopped before the scene they may be moving is cleaned up.
            engine::Tween::KillAll();
            Analytics::SendDeltaEvent::MissionAbandoned();
            gm->TogglePause(false);
            gm->CleanupScene();
            CanvasController::Open(Panels::Menu);
            HyperCasual::StatisticsService::EndRun();
            break;
        case EndCloseAction::Restart:
            engine::Tween::KillAll();
            Analytics::SendDeltaEvent::MissionAbandoned();
            gm->TogglePause(false);
            gm->CleanupScene();
            // Set before the level starts by either route; starts from the menu or the level grid
            // set it to false.
            gm->isReplay = true;
            HyperCasual::StatisticsService::EndRun();
            // Through the game manager: a booster reaching its level is presented first.
            if (BoosterFeatureActive())
                gm->OpenPreGamePopup();
            else
                gm->StartSelectedLevel();
            break;
        case EndCloseAction::Resume:
            gm->TogglePause(false);
            break;
        case EndCloseAction::Settings:
            break;
    }
}

}  // namespace Sparkwell::UI
