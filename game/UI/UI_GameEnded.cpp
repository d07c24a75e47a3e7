/*
 * Shows the result of a level and leads on from it. OnShowing does most of the work: it stops game
 * time, picks the won or lost face, records a first-time win, ends the run's statistics and then
 * decides on the skin and booster offers. The stars wait for OpenAnimationComplete. The _won and
 * levelIdx values taken in OnShowing steer the later steps, and the ways out do their work in a
 * ClosePopup callback, so the next screen opens after this one has closed.
 */
#include "game/UI/UI_GameEnded.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/render/Animator.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Analytics/SendDeltaEvent.h"
#include "game/Data/GameDataBase.h"
#include "game/Data/GameManager.h"
#include "game/Data/Localization.h"
#include "game/Game/GameLevel.h"
#include "game/Game/GameLevelManager.h"
#include "game/HyperCasual/Skins/SkinUnlockedButton.h"
#include "game/HyperCasual/Skins/SkinsData.h"
#include "game/HyperCasual/Skins/SkinsState.h"
#include "game/HyperCasual/StatisticsService.h"
#include "game/Sound/SoundManager.h"
#include "game/UI/CanvasController.h"
#include "game/UI/Kit/UiKit.h"
#include "game/UI/Kit/UiStyle.h"
#include "game/UI/MenuServices.h"
#include "game/UI/UI_BoosterRVOffer.h"
#include "game/UI/UI_PopupRelayer.h"
#include "game/UI/UI_PositionSwitch.h"

namespace Sparkwell::UI {
using namespace engine;
using Data::GameManager;

namespace {
void EndedShowAll(const std::vector<Ref<GameObject>>& list, bool on) {
    for (auto& o : list)
        if (o && o->activeSelf() != on) o->SetActive(on);
}
void EndedShow(const Ref<GameObject>& o, bool on) {
    if (o && o->activeSelf() != on) o->SetActive(on);
}
// A button whose screen is not in this build yet stays visible but cannot be pressed.
template <class Screen>
void EndedEnableFor(const Ref<Button>& b, Screen screen) {
    if (b) b->interactable = CanvasController::HasScreen(screen);
}
// Every way off the level end but the next level clears the level before the screen opens.
template <class Screen>
void EndedLeaveFor(UI_GameEnded& popup, Screen screen) {
    popup.ClosePopup([screen] {
        if (auto* gm = GameManager::Existing()) gm->CleanupScene();
        // OnShowing set the time scale to 0; without this the next screen would open with game
        // time still stopped.
        Time::SetTimeScale(1);
        CanvasController::Open(screen);
    });
}
}  // namespace

int UI_GameEnded::menuDisplayCount() { return PreferenceStore::GetInt(kDisplayCountKey, 0); }

void UI_GameEnded::menuDisplayCount(int v) {
    PreferenceStore::SetInt(kDisplayCountKey, v);
    // Written out at once, so that the count survives the game being closed abruptly.
    PreferenceStore::Save();
}

int UI_GameEnded::LevelCount() {
    // Counted once per resources folder (tests switch folders).
    static std::string countedRoot;
    // Zero stands for not counted yet, which works because the stored result is at least 1.
    static int count = 0;
    if (count == 0 || countedRoot != engine::Resources::Root()) {
        countedRoot = engine::Resources::Root();
        auto* lm = Game::GameLevelManager::Instance();
        // Levels are probed from index 0 up to the first gap: with assets 0, 1, 2 and 4 present,
        // the count is 3.
        int n = 0;
        while (lm && n < Game::GameLevelManager::LevelCnt && lm->GetLevelTextAsset(n)) ++n;
        count = std::max(n, 1);
    }
    return count;
}

void UI_GameEnded::OnShowing() {
    MenuServices::ShowCustom(false);
    UI_Popup::OnShowing();
    menuDisplayCount(menuDisplayCount() + 1);
    // The count already includes this showing: with nextDisplayOfNative at 5, counts 1 to 4 reset
    // the position switches and a count of 5 does not.
    if (menuDisplayCount() < nextDisplayOfNative) {
        TogglePositionSwitch(false);
        ToggleNativeCampaign(false);
    } else {
        ToggleNativeCampaign(true);
    }
    Time::SetTimeScale(0);
    auto& pd = Data::GameDataBase::PlayerData();
    _won = pd.wonLastGame;
    // The two lists are complementary, so one call shows its elements and the other hides its own,
    // whatever an earlier showing left behind.
    EndedShowAll(wonElements, _won);
    EndedShowAll(lostElements, !_won);

    GameManager* gm = GameManager::Existing();
    Game::GameLevel* level = gm ? gm->currentLevel.get() : nullptr;
    // A level played from a file is not one of the game's levels: nothing is recorded for it.
    bool numbered = GameManager::currentLevelIndex >= 0;
    if (winText) {
        // The level's own number is preferred. Without a level, an index of -1 would give 0, which
        // the title then raises to 1.
        int number = level ? level->levelIdx : GameManager::currentLevelIndex + 1;
        winText->text = _won ? Sparkwell::Data::Localization::Text("GameEnded_WinTitle",
                                                                   {std::to_string(std::max(number, 1))})
                             : Sparkwell::Data::Localization::Text("GameEnded_LoseTitle");
    }
    // Taken before RecordResult, which may move the selection on to the next level.
    levelIdx = pd.selectedLevelIdx();
    // levelIdx counts from 0, so with 40 levels the last one is 39.
    bool last = LevelCount() == levelIdx + 1;
    EndedShow(lastLevelWinPanel, last && _won);
    // Exactly one of the two panels is meant to show; a loss on the last level still gets the
    // ordinary one.
    EndedShow(anyLevelWinPanel, !(last && _won));
    if (last && isFirstTimeOpen && numbered) Analytics::SendDeltaEvent::EndOfContent();
    // The caption has to match GoNext, which this result steers too: it goes on after a win and
    // retries after a loss.
    if (nextButton)
        UiKit::SetCaption(nextButton.get(),
                          Sparkwell::Data::Localization::Text(_won ? "GameEnded_Next" : "GameEnded_TryAgain"),
                          _won ? UiIcon::Next : UiIcon::Retry);

    _starsEarned = std::clamp(pd.starsCollectedInLevel, 0, 3);
    if (scoreText)
        scoreText->text =
            Sparkwell::Data::Localization::Text("GameEnded_Points", {std::to_string(pd.ingamePoints())});
    if (_won) {
        Sound::SoundManager::PlaySound("WinnerJingle");
        // Recorded ahead of the skin check below, so that a skin condition depending on this
        // result's statistics sees them.
        if (isFirstTimeOpen && numbered) RecordResult();
    } else {
        int all = level ? static_cast<int>(level->blocks.size()) : 0;
        int lit = level ? level->LitBlockCount() : 0;
        if (progressDisplay)
            progressDisplay->text = Sparkwell::Data::Localization::Text(
                "GameEnded_Progress", {std::to_string(lit), std::to_string(all)});
        // A loss with 30 of 40 blocks lit fills the bar to 0.75; without a level or blocks it
        // stays at 0.
        UiKit::SetProgress(progressFill.get(), all > 0 ? static_cast<float>(lit) / all : 0);
        // The score text has been filled by now, so the lost points are still displayed although
        // the stored value is cleared.
        pd.ingamePoints(0);
        pd.jumpCount(2147483647);
    }
    HyperCasual::StatisticsService::EndRun();

    auto unlocked = HyperCasual::Skins::SkinsState::CheckConditionsForNewSkins();
    // The list can be null as well as empty; newSkin rules out both before front() is used below.
    bool newSkin = unlocked && !unlocked->empty();
    // With the announcing component present, it shows or hides itself; without it, the plain
    // object is switched on or off instead.
    auto* announce =
        newSkinsButton ? newSkinsButton->GetComponent<HyperCasual::Skins::SkinUnlockedButton>() : nullptr;
    if (announce && newSkin) {
        // The first skin this level unlocked, with its round badge.
        if (auto* skins = HyperCasual::Skins::SkinsData::Instance()) skins->EnsureIcons(*unlocked->front());
        announce->Show(*unlocked->front());
    } else if (announce) {
        announce->Hide();
    } else {
        EndedShow(newSkinsButton, newSkin);
    }
    // The booster-for-video offer: after a loss, unless a new skin takes its place.
    if (auto* offer = boosterOfferButton ? boosterOfferButton->GetComponent<UI_BoosterRVOffer>() : nullptr) {
        // The offer also depends on the pre-level popup being in this build.
        if (!newSkin && !_won && CanvasController::HasScreen(CanvasController::Popups::PreLevelPopup))
            offer->ShowButton();
        else
            offer->HideButton();
    } else {
        EndedShow(boosterOfferButton, false);
    }

    EndedEnableFor(levelsButton, CanvasController::Panels::Levels);
    EndedEnableFor(skinsButton, CanvasController::Panels::Skins);
    EndedEnableFor(settingsButton, CanvasController::Popups::Settings);
    EndedEnableFor(menuButton, CanvasController::Panels::Menu);

    // Empty slots until the open animation ends; then the earned stars pop in one by one.
    _starsShown = 0;
    for (auto& s : stars)
        if (s) {
            // Colour and scale are both reset, because an earlier reveal may have left the star
            // gold or partly scaled.
            s->color = UiStyle::StarEmpty;
            s->transform()->SetLocalScale({1, 1, 1});
        }
}

// Runs for the first showing of a won, numbered level. It stores the score and stars, updates the
// statistics and moves the selection on, using the levelIdx that OnShowing took beforehand.
void UI_GameEnded::RecordResult() {
    auto& pd = Data::GameDataBase::PlayerData();
    bool newScore = false, newStars = false;
    pd.SetHighscore(levelIdx, pd.ingamePoints(), pd.starsCollectedInLevel, newScore, newStars);
    // The statistic counts levels from 1: winning index 4 is stored as 5.
    HyperCasual::StatisticsService::SetStat("complete_level", levelIdx + 1);
    // Three stars alone do not raise the count; the result must also be reported as new stars.
    if (newStars && pd.starsCollectedInLevel == 3)
        HyperCasual::StatisticsService::CountStat("complete_levels_max_stars", 1);
    // Past the last level of this build the selection stays where it is.
    if (levelIdx + 1 < LevelCount()) pd.selectedLevelIdx(levelIdx + 1);
    Analytics::SendDeltaEvent::MissionCompleted();
    // Saving comes last, so that the score and the moved selection are both included.
    pd.SaveQueued();
    pd.SaveData();
}

void UI_GameEnded::OpenAnimationComplete() {
    UI_Popup::OpenAnimationComplete();
    // The panels are closed only now, so they remain behind the popup while it opens.
    if (CanvasController* c = CanvasController::Instance()) c->CloseAllPanels();
    if (_won) RevealStars();
}

// Schedules the earned stars 0.3 seconds apart: the first at 0.15, the second at 0.45, the third
// at 0.75. If fewer images are assigned than stars were earned, the surplus is not shown.
void UI_GameEnded::RevealStars() {
    Ref<UI_GameEnded> self(this);
    for (int i = 0; i < _starsEarned && i < static_cast<int>(stars.size()); ++i) {
        Ref<Image> star = stars[i];
        Tween::DelayedCall(0.15f + 0.3f * i, [self, star] {
            // The popup or the star may be destroyed before the delay has passed.
            if (!self || !star) return;
            star->color = UiStyle::Gold;
            star->transform()->SetLocalScale({0.2f, 0.2f, 1});
            // SetUpdate(true) keeps the scaling independent of the time scale, which OnShowing set
            // to 0.
            Tween::Scale(star->transform(), 1.0f, 0.28f).SetEase(Ease::OutBack).SetUpdate(true);
            ++self->_starsShown;
            Sound::SoundManager::PlaySound("CollectStar");
        }).SetTarget(this);
    }
}

void UI_GameEnded::ClosePopup(std::function<void()> onComplete) {
    ToggleNativeCampaign(false);
    UI_Popup::ClosePopup(std::move(onComplete));
}

bool UI_GameEnded::HandleBackPressed() {
    // With no menu to go back to, the key is the host's (it leaves the game).
    if (CanvasController::HasScreen(CanvasController::Panels::Menu)) GoBack();
    return true;
}

void UI_GameEnded::ShowInterstitial(bool value) {
    // There is no callback, as nothing in this popup waits for the interstitial to end.
    if (value) MenuServices::ShowInterstitial(MenuServices::Interstitial::Fail, nullptr);
}

void UI_GameEnded::TogglePositionSwitch(bool value) {
    for (UI_PositionSwitch* s : gameObject()->GetComponentsInChildren<UI_PositionSwitch>(true))
        s->Toggle(value);
}

void UI_GameEnded::ToggleNativeCampaign(bool) {
    // Only a publisher SDK with native campaigns shows the promotional display; this build has none.
}

void UI_GameEnded::GoNext() {
    for (auto& a : anims)
        if (a && a->HasState("ScaleOut")) a->Play("ScaleOut");
    // After a loss the same button means trying again, so the retry path with its interstitial
    // takes over.
    if (!_won) {
        Retry();
        return;
    }
    ClosePopup([] {
        // Put on hold before the pre-game popup opens, so that the relayer can bring this result
        // back.
        if (auto* relayer = UI_PopupRelayer::Instance())
            relayer->PutPopupOnHold(CanvasController::Popups::GameEnded);
        if (auto* gm = GameManager::Existing()) gm->OpenPreGamePopup();
    });
}

void UI_GameEnded::Retry() {
    ToggleNativeCampaign(false);
    Ref<UI_GameEnded> self(this);
    // The flow goes on whatever the interstitial request answers.
    MenuServices::ShowInterstitial(MenuServices::Interstitial::Retry, [self] {
        if (!self) return;
        auto& pd = Data::GameDataBase::PlayerData();
        // A recorded win has moved the selection on, so a replay steps it back: with 10 levels,
        // winning index 4 selected 5 and a retry returns to 4. On index 9 the selection never
        // moved, and the condition leaves it alone.
        if (self->_won && GameManager::currentLevelIndex >= 0 && self->levelIdx < LevelCount() - 1)
            pd.selectedLevelIdx(std::max(0, pd.selectedLevelIdx() - 1));
        // Set before OpenPreGamePopup runs, so the next start is already marked as a replay when
        // that popup opens.
        if (auto* gm = GameManager::Existing()) gm->isReplay = true;
        self->ClosePopup([] {
            Time::SetTimeScale(1);
            if (auto* gm = GameManager::Existing()) gm->OpenPreGamePopup();
        });
    });
}

// This and the three ways out below differ only in the screen they open; closing, clearing the
// level and restarting time are shared.
void UI_GameEnded::GoBack() { EndedLeaveFor(*this, CanvasController::Panels::Menu); }

void UI_GameEnded::OpenLevelsMenu() { EndedLeaveFor(*this, CanvasController::Panels::Levels); }

void UI_GameEnded::OpenSkinsMenu() { EndedLeaveFor(*this, CanvasController::Panels::Skins); }

void UI_GameEnded::OpenSettings() { EndedLeaveFor(*this, CanvasController::Popups::Settings); }

}  // namespace Sparkwell::UI
