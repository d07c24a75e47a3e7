/*
 * Runs one booster button: its look, its selection and its reaction to taps. InitButton must come
 * first, as it stores the state and picks the matching look. After that a tap announces the unlock
 * level of a locked booster, asks the popup for the store when no charges remain, or flips the
 * selection. Each look sets the status icon, charge count, frame and particles together.
 */
#include "game/UI/UI_BoosterButton.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Data/BoosterService.h"
#include "game/Data/SpriteAssets.h"
#include "game/UI/UI_PreLevelPopup.h"

namespace Sparkwell::UI {
using namespace engine;

namespace {
// Tint for a booster that is locked or out of charges; the selected and enabled looks set the icon
// back to white.
const Color kGrayIcon(0.45f, 0.47f, 0.55f, 1);

Data::SpriteAssets* BoosterSprites() { return Data::SpriteAssets::Instance(); }

// A null sprite hides the whole status object, so passing nullptr is how a look clears the status.
void ShowStatus(Image* icon, const std::shared_ptr<Sprite>& sprite) {
    if (!icon) return;
    icon->sprite = sprite;
    icon->gameObject()->SetActive(sprite != nullptr);
}
}  // namespace

void UI_BoosterButton::InitButton(bool active, bool forceSelected, int charges, UI_PreLevelPopup* popup) {
    isActive = active;
    isForceSelected = forceSelected;
    remainingCharges = charges;
    preLevelPopup = popup;
    isSelected = forceSelected;
    // The order sets the priority: a locked booster looks disabled even when forced, and a forced
    // one looks selected even with 0 charges.
    if (!isActive)
        ShowDisabledButtonState();
    else if (isForceSelected)
        ShowSelectedState();
    else if (remainingCharges <= 0)
        ShowAddMoreButtonState();
    else
        ShowEnabledButtonState();
}

void UI_BoosterButton::OnButtonSelected() {
    // A forced booster cannot be deselected, so its taps end here.
    if (isForceSelected) return;
    if (!isActive) {
        int level = 0;
        if (auto* service = Data::BoosterService::Instance())
            level = service->GetBoosterUnlockLevel(boosterType);
        // The hint text listens to this event and adds 1 to the index, so 9 is shown as level 10.
        UI_BoosterButtonLockedAtLevel.Invoke(level);
        return;
    }
    if (remainingCharges == 0) {
        if (preLevelPopup) preLevelPopup->RequestBoosterStore();
        return;
    }
    if (isSelected)
        ShowDeselectedState();
    else
        ShowSelectedState();
}

void UI_BoosterButton::ShowCharges(bool on) {
    if (!boosterCharges) return;
    boosterCharges->gameObject()->SetActive(on);
    // Written only when the count is turned on, so remainingCharges must be set before the call; 3
    // gives "×3".
    if (on) boosterCharges->text = "×" + std::to_string(remainingCharges);
}

void UI_BoosterButton::ShowSelectedState() {
    isSelected = true;
    auto* sa = BoosterSprites();
    ShowStatus(statusIcon.get(), sa ? sa->boosterSelectedCheckmark : nullptr);
    ShowCharges(false);
    if (boosterIcon) boosterIcon->color = Color::white();
    if (boosterFrame && sa) boosterFrame->sprite = sa->boosterSelectedFrame;
    if (iconParticles) iconParticles->SetActive(true);
}

// Leaves the icon tint alone: a tap gets here from the selected look, which has already set it to
// white.
void UI_BoosterButton::ShowDeselectedState() {
    isSelected = false;
    ShowStatus(statusIcon.get(), nullptr);
    ShowCharges(true);
    auto* sa = BoosterSprites();
    if (boosterFrame && sa) boosterFrame->sprite = sa->boosterUnselectedFrame;
    if (iconParticles) iconParticles->SetActive(false);
}

void UI_BoosterButton::ShowDisabledButtonState() {
    auto* sa = BoosterSprites();
    ShowStatus(statusIcon.get(), sa ? sa->boosterLock : nullptr);
    ShowCharges(false);
    if (boosterIcon) boosterIcon->color = kGrayIcon;
    if (boosterFrame && sa) boosterFrame->sprite = sa->boosterUnselectedFrame;
    if (iconParticles) iconParticles->SetActive(false);
}

void UI_BoosterButton::ShowEnabledButtonState() {
    ShowStatus(statusIcon.get(), nullptr);
    ShowCharges(true);
    if (boosterIcon) boosterIcon->color = Color::white();
    auto* sa = BoosterSprites();
    if (boosterFrame && sa) boosterFrame->sprite = sa->boosterUnselectedFrame;
    if (iconParticles) iconParticles->SetActive(false);
}

void UI_BoosterButton::ShowAddMoreButtonState() {
    auto* sa = BoosterSprites();
    ShowStatus(statusIcon.get(), sa ? sa->boosterAddMore : nullptr);
    ShowCharges(false);
    if (boosterIcon) boosterIcon->color = kGrayIcon;
    if (boosterFrame && sa) boosterFrame->sprite = sa->boosterUnselectedFrame;
    if (iconParticles) iconParticles->SetActive(false);
}

}  // namespace Sparkwell::UI
