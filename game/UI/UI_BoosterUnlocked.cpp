/*
 * Fills the booster announcement from the booster service and the sprite assets, then grants the
 * booster once the closing animation has ended. Both buttons take the same path: lock the buttons,
 * note the choice in _action and close; the grant and the pre-level popup follow in
 * CloseAnimationComplete. InitBoosterUnlockedPopup has to run before that, because the type it
 * stores decides which booster is granted.
 */
#include "game/UI/UI_BoosterUnlocked.h"

#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Data/BoosterService.h"
#include "game/Data/SpriteAssets.h"
#include "game/UI/CanvasController.h"

namespace Sparkwell::UI {
using namespace engine;
using Data::BoosterType;

void UI_BoosterUnlocked::OnShowing() {
    UI_Popup::OnShowing();
    ToggleInteraction(true);
}

void UI_BoosterUnlocked::ToggleInteraction(bool on) {
    if (tryItNowButton) tryItNowButton->interactable = on;
    if (backHomeButton) backHomeButton->interactable = on;
}

void UI_BoosterUnlocked::InitBoosterUnlockedPopup(BoosterType type) {
    boosterType = type;
    if (auto* service = Data::BoosterService::Instance()) {
        if (boosterNameText) boosterNameText->text = service->GetBoosterNameByType(type);
        if (boosterDescription) boosterDescription->text = service->GetBoosterDescriptionByType(type);
    }
    auto* sa = Data::SpriteAssets::Instance();
    if (!sa) return;
    // A type that is neither the hat nor the shoes falls through to the boots sprites.
    const bool hat = type == BoosterType::MagicHat, shoes = type == BoosterType::SpringShoes;
    if (boosterImage)
        boosterImage->sprite = hat     ? sa->boosterIconBigAura
                               : shoes ? sa->boosterIconBigShoes
                                       : sa->boosterIconBigBoots;
    if (boosterSmallIcon)
        boosterSmallIcon->sprite = hat     ? sa->boosterIconSmallAura
                                   : shoes ? sa->boosterIconSmallShoes
                                           : sa->boosterIconSmallBoots;
}

void UI_BoosterUnlocked::OnTryItNowSelected() {
    // The buttons stay locked until the next OnShowing, so a second press during the closing
    // animation cannot start another close.
    ToggleInteraction(false);
    _action = EndCloseAction::TryItNow;
    ClosePopup();
}

void UI_BoosterUnlocked::OnBackSelected() {
    ToggleInteraction(false);
    _action = EndCloseAction::Home;
    ClosePopup();
}

void UI_BoosterUnlocked::OpenAnimationComplete() {
    UI_Popup::OpenAnimationComplete();
    CanvasController::AnimationCount(0);
}

void UI_BoosterUnlocked::CloseAnimationComplete() {
    UI_Popup::CloseAnimationComplete();
    Tween::KillAll();
    if (auto* service = Data::BoosterService::Instance()) {
        service->UnlockBooster(boosterType);
        // One of the initial charges goes in as mandatory and the rest as regular: a configured 3
        // becomes 1 + 2, so the total stays 3.
        service->AddMandatoryBoosterCharges(boosterType, 1);
        service->AddRegularBoosterCharges(boosterType,
                                          service->boosterConfig.initialBoosterUnlockCharges - 1);
    }
    CanvasController::Open(Popups::PreLevelPopup);
}

}  // namespace Sparkwell::UI
