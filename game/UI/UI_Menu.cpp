/*
 * Routes the start screen's choices to the game manager or the canvas controller. Levels and skins
 * clean up the scene and close popups before their panel opens, while playing goes through the
 * pre-game popup when that screen exists.
 */
#include "game/UI/UI_Menu.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "game/Data/GameManager.h"
#include "game/HyperCasual/Skins/SkinsState.h"
#include "game/UI/CanvasController.h"
#include "game/UI/MenuServices.h"
#include "game/UI/UI_PopupRelayer.h"

namespace Sparkwell::UI {

// The presence of the pre-level screen is itself the switch; there is no separate setting here.
bool BoosterFeatureActive() { return CanvasController::HasScreen(Popups::PreLevelPopup); }

void UI_Menu::OnEnable() {
    // A level may have been left with time slowed or stopped, and the menu must not inherit that.
    engine::Time::SetTimeScale(1);
    HyperCasual::Skins::SkinsState::CheckConditionsForNewSkins();
}

void UI_Menu::StartSelectedLevel() {
    auto* gm = Data::GameManager::Instance();
    if (!gm) return;
    gm->isReplay = false;
    if (!BoosterFeatureActive()) {
        gm->StartSelectedLevel();
        return;
    }
    if (auto* relayer = UI_PopupRelayer::Instance()) relayer->RemovePreviousHeldPopup();
    // Through the game manager: a booster reaching this level is presented first.
    gm->OpenPreGamePopup();
}

void UI_Menu::OpenLevels() {
    // The panel change waits in the callback, so it happens when the interstitial service calls
    // back rather than at the tap.
    MenuServices::ShowInterstitial(MenuServices::Interstitial::InScene, [] {
        if (auto* gm = Data::GameManager::Instance()) gm->CleanupScene();
        if (auto* c = CanvasController::Instance()) c->CloseAllPopups();
        CanvasController::Open(Panels::Levels);
    });
}

void UI_Menu::OpenSkins() {
    if (auto* gm = Data::GameManager::Instance()) gm->CleanupScene();
    if (auto* c = CanvasController::Instance()) c->CloseAllPopups();
    CanvasController::Open(Panels::Skins);
}

void UI_Menu::OpenSettings() { CanvasController::Open(Popups::Settings); }

void UI_Menu::Update() {
    if (!engine::Input::GetKeyDown(engine::KeyCode::Escape) || CanvasController::AnimationCount() != 0)
        return;
    // An open popup handles the back key in its own Update, so the menu must not react to the same
    // press.
    if (CanvasController::HasOpenPopups()) return;
    if (auto* c = CanvasController::Instance()) c->CloseAllPopups();
    CanvasController::Open(Popups::Quit);
}

}  // namespace Sparkwell::UI
