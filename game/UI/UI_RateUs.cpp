/*
 * Passes the player's answer about rating to the services wrapper and then moves on. Each answer,
 * the back key included, goes through Close, so no choice skips the level-end popup.
 */
#include "game/UI/UI_RateUs.h"

#include "game/Data/GameManager.h"
#include "game/HyperCasual/ZarvoSupport/ZarvoWrapper.h"
#include "game/UI/CanvasController.h"

namespace Sparkwell::UI {
using HyperCasual::ZarvoSupport::ZarvoWrapper;

void UI_RateUs::Rate() {
    if (auto* zarvo = ZarvoWrapper::Instance()) zarvo->RequestRateUs(true);
    Close();
}

void UI_RateUs::Later() { Close(); }

void UI_RateUs::Never() {
    if (auto* zarvo = ZarvoWrapper::Instance()) zarvo->RequestRateUsNeverShow();
    Close();
}

void UI_RateUs::Close() {
    // The win is recorded by the level-end popup, opened as its first opening.
    ClosePopup([] {
        // Runs as the completion callback of ClosePopup; without an existing game manager no popup
        // follows.
        if (auto* gm = Data::GameManager::Existing()) gm->OpenGameEnded(true);
    });
}

void UI_RateUs::OpenAnimationComplete() {
    UI_Popup::OpenAnimationComplete();
    CanvasController::AnimationCount(0);
}

bool UI_RateUs::HandleBackPressed() {
    Close();
    return true;
}

}  // namespace Sparkwell::UI
