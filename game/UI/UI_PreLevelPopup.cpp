/*
 * Prepares a level start and carries the player's choice through the closing of the popup. Showing
 * copies the stored level index into currentSelectLevel; the arrows change that copy, and it goes
 * back to the player data when the close animation ends. Confirm and back set _action before they
 * close, and CloseAnimationComplete reads it to start the level or return to the menu. Level
 * indices count from 0, while the title uses the number one higher.
 */
#include "game/UI/UI_PreLevelPopup.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Data/BoosterService.h"
#include "game/Data/GameDataBase.h"
#include "game/Data/GameManager.h"
#include "game/Data/Localization.h"
#include "game/Data/SpriteAssets.h"
#include "game/HyperCasual/Skins/ProgressUIDisplay.h"
#include "game/HyperCasual/StatisticsService.h"
#include "game/HyperCasual/ZarvoSupport/ZarvoWrapper.h"
#include "game/UI/CanvasController.h"
#include "game/UI/Kit/UiKit.h"
#include "game/UI/MenuServices.h"
#include "game/UI/UI_BoosterButton.h"
#include "game/UI/UI_PopupRelayer.h"

namespace Sparkwell::UI {
using namespace engine;
using Data::GameDataBase;

namespace {
const Color kArrowGray(0.5f, 0.5f, 0.5f, 1);

// The arrow's own image is the kit button's base, the rim under its raised face: untinted it keeps
// the kit's shade (white would draw a white rim), dimmed it is gray.
void SetArrow(Button* arrow, bool on) {
    if (!arrow) return;
    arrow->interactable = on;
    if (auto* img = arrow->GetComponent<Image>())
        img->color = on ? UiKit::Shade(UiKit::Fill(UiButtonStyle::Secondary)) : kArrowGray;
}
}  // namespace

void UI_PreLevelPopup::OnShowing() {
    UI_Popup::OnShowing();
    // Must come before the progress, navigation and title calls below, which all read
    // currentSelectLevel.
    currentSelectLevel = GameDataBase::PlayerData().selectedLevelIdx();
    InitButtons();
    InitLevelProgress();
    InitLevelNavigation();
    RefreshTitle();
    MenuServices::ShowCustom(true);
}

void UI_PreLevelPopup::OpenAnimationComplete() {
    UI_Popup::OpenAnimationComplete();
    CanvasController::AnimationCount(0);
}

void UI_PreLevelPopup::InitButtons() {
    auto* service = Data::BoosterService::Instance();
    if (!service) return;
    for (auto& b : boosterButtons) {
        if (!b) continue;
        // A booster is flagged mandatory as soon as its mandatory amount is above 0; the amount
        // shown comes from the separate total.
        b->InitButton(service->IsBoosterUnlocked(b->boosterType),
                      service->GetMandatoryBoosterAmmount(b->boosterType) > 0,
                      service->GetTotalBoosterAmmount(b->boosterType), this);
    }
}

void UI_PreLevelPopup::InitLevelProgress() {
    const auto& pd = GameDataBase::PlayerData();
    std::optional<Data::HighscoreData> record = pd.GetLevelHighscore(currentSelectLevel);
    if (!record) {
        // The completion lookup takes the level number, the highscore lookup above takes the
        // index: for index 4 it asks for 5.
        int percentage = pd.GetCompletionPercentage(currentSelectLevel + 1);
        if (starsBar) starsBar->SetActive(false);
        if (progressBar) progressBar->SetActive(true);
        // Without a record, 0 percent shows the new-level text and hides the display, while 40
        // percent hides the text and sets the display to 40 of 100.
        const bool fresh = percentage <= 0;
        if (progressDisplay) progressDisplay->gameObject()->SetActive(!fresh);
        if (newLevelText) newLevelText->gameObject()->SetActive(fresh);
        if (!fresh && progressDisplay) progressDisplay->Set(percentage, 100);
        return;
    }
    if (progressBar) progressBar->SetActive(false);
    if (newLevelText) newLevelText->gameObject()->SetActive(false);
    if (starsBar) starsBar->SetActive(true);
    auto* sa = Data::SpriteAssets::Instance();
    for (size_t j = 0; j < stars.size(); ++j) {
        if (!stars[j]) continue;
        stars[j]->gameObject()->SetActive(true);
        // With 2 stars on record, images 0 and 1 get the filled sprite and the third the empty
        // one.
        if (sa) stars[j]->sprite = static_cast<int>(j) < record->stars ? sa->starFilled : sa->starEmpty;
    }
}

// With levels unlocked up to index 3, index 0 turns the previous arrow off, index 3 turns the next
// arrow off, and 1 or 2 leaves both on. If just level 0 is unlocked, both are off.
void UI_PreLevelPopup::InitLevelNavigation() {
    const int unlocked = GameDataBase::PlayerData().unlockedLevelIdx();
    SetArrow(selectLevelNext.get(), currentSelectLevel != unlocked);
    SetArrow(selectLevelPrevious.get(), currentSelectLevel != 0);
}

void UI_PreLevelPopup::RefreshTitle() {
    if (!levelNumberText) return;
    const std::string number = std::to_string(currentSelectLevel + 1);
    auto* loc = Data::Localization::Instance();
    // Without the localization object the title falls back to a fixed Chinese text with the number
    // appended.
    levelNumberText->text = loc ? loc->GetStringFormatted("PreLevel_Title", {number}) : "关卡 " + number;
}

// Has no range check of its own and relies on the arrows being off at both ends. The player data
// and the chosen boosters stay as they are while browsing.
void UI_PreLevelPopup::SelectLevel(int levelIncrement) {
    currentSelectLevel += levelIncrement;
    RefreshTitle();
    InitLevelNavigation();
    InitLevelProgress();
}

std::vector<Data::BoosterType> UI_PreLevelPopup::GetSelectedBoosters() const {
    std::vector<Data::BoosterType> out;
    for (auto& b : boosterButtons)
        if (b && b->isSelected) out.push_back(b->boosterType);
    return out;
}

void UI_PreLevelPopup::ConsumeSelectedBoosters() {
    auto* service = Data::BoosterService::Instance();
    if (!service) return;
    for (Data::BoosterType t : GetSelectedBoosters()) service->ConsumeBooster(t, 1);
}

void UI_PreLevelPopup::OnConfirmLevelStart() {
    // Set before ClosePopup, because a popup without a close animation completes at once and
    // CloseAnimationComplete then reads _action within that call.
    _action = EndCloseAction::StartLevel;
    if (auto* service = Data::BoosterService::Instance())
        for (Data::BoosterType t : GetSelectedBoosters()) service->PurchaseBooster(t);
    ClosePopup();
}

void UI_PreLevelPopup::OnBackSelected() {
    _action = EndCloseAction::Home;
    // The answer to the interstitial can come later, when the popup may be destroyed or already
    // hidden, so the callback holds a Ref and tests both before it closes.
    Ref<UI_PreLevelPopup> self(this);
    auto close = [self](const bool&) {
        if (self && self->gameObject()->activeSelf()) self->ClosePopup();
    };
    if (auto* services = HyperCasual::ZarvoSupport::ZarvoWrapper::Instance())
        services->ShowInterstitialBackToMenu().Then(close);
    else
        close(false);
}

bool UI_PreLevelPopup::HandleBackPressed() {
    OnBackSelected();
    return true;
}

void UI_PreLevelPopup::RequestGetMore() { RequestBoosterStore(); }

void UI_PreLevelPopup::RequestBoosterStore() {
    // Parked before the shop opens, so that the relayer can bring this popup back afterwards.
    if (auto* relayer = UI_PopupRelayer::Instance()) relayer->PutPopupOnHold(Popups::PreLevelPopup);
    CanvasController::Open(Popups::BoosterShop);
}

void UI_PreLevelPopup::CloseAnimationComplete() {
    UI_Popup::CloseAnimationComplete();
    // Written on both paths, so the level browsed to stays selected even when the player goes
    // home.
    GameDataBase::PlayerData().selectedLevelIdx(currentSelectLevel);
    Data::GameManager* gm = Data::GameManager::Existing();
    if (_action == EndCloseAction::StartLevel) {
        if (gm) {
            gm->CleanupScene();
            gm->StartSelectedLevel();
        }
        return;
    }
    // Reached when going home; the start path has returned above. The old scene is cleared before
    // the menu opens.
    Tween::KillAll();
    if (gm) gm->CleanupScene();
    CanvasController::Open(Panels::Menu);
    HyperCasual::StatisticsService::EndRun();
}

}  // namespace Sparkwell::UI
