/*
 * Turns changes of lit blocks into a win and then into the level-end popup. A change notifies
 * listeners and starts a scan of the current level; when no required block is unlit, Win sets the
 * shared gameOver flag and schedules a delayed step, which shows the rate-us prompt or goes on to
 * the popup. The flag blocks a second win, and after each wait it tells whether the ended level is
 * still there. Reset clears it.
 */
#include "game/Game/WinConditionChecker.h"

#include "engine/core/Log.h"
#include "game/Data/GameDataBase.h"
#include "game/Data/GameManager.h"
#include "game/Data/GameSettings.h"
#include "game/Game/BlockController.h"
#include "game/Game/GameLevel.h"
#include "game/Game/PlayerController.h"
#include "game/Game/VirtualCameraController.h"
#include "game/HyperCasual/HapticFeedback.h"
#include "game/HyperCasual/ZarvoSupport/ZarvoWrapper.h"
#include "game/Singletons/ActionRunner.h"
#include "game/UI/CanvasController.h"
#include "game/UI/RateUsService.h"
#include "game/UI/UI_Game.h"

namespace Sparkwell::Game {

void WinConditionChecker::Add(BlockController* block) {
    // The handler takes no block, so a change in one block leads to a scan of the whole level.
    if (block) block->OnLitStateChanged.Subscribe([] { OnLitStateChanged(); });
}

void WinConditionChecker::OnLitStateChanged() {
    GameLevel* level = GameLevel::Current();
    // Changes after the game is over or the player has died are dropped before listeners hear of
    // them.
    if (gameOver || (level && level->player && level->player->PlayerDead())) return;
    OnLitChanged.Invoke();
    Data::GameDataBase::PlayerData().ValueWasUpdated();
    CheckWinCondition();
}

void WinConditionChecker::CheckWinCondition() {
    GameLevel* level = GameLevel::Current();
    if (!level || gameOver) return;
    // One unlit block marked mustBeListToWin holds back the win. Null entries and unmarked blocks
    // are skipped, so a level without marked blocks wins at its first check.
    for (auto& b : level->blocks)
        if (b && !b->IsLit() && b->mustBeListToWin) return;
    for (auto& b : level->explodeParts)
        if (b && !b->IsLit() && b->mustBeListToWin) return;
    Win();
}

void WinConditionChecker::Win() {
    // Set before the steps below, so that a lit change raised by one of them cannot enter Win
    // again.
    gameOver = true;
    GameLevel* level = GameLevel::Current();
    if (level && level->player) level->player->ChangeState(PlayerController::State::Win);
    if (auto* rig = VirtualCameraController::Instance()) rig->AnnounceGameState(GameState::EndLevel);
    HyperCasual::HapticFeedback::Generate(Data::GameSettings::InGame().hapticFeedbackCompleteLevel);
    if (level) level->ZoomOutCamera();
    Data::GameDataBase::PlayerData().wonLastGame = true;
    // Deliberately the game-over duration: the level-end popup opens 2 s after a win by default.
    float wait = Data::GameSettings::CameraFocus().zoomOutGameOverDuration + 1;
    Singletons::ActionRunner::WaitAndRun(wait, [] {
        // A level torn down meanwhile (Reset) has no level end to show.
        if (!gameOver) return;
        // A rate-us prompt due at this level replaces the level end; its popup opens the level end
        // (as a first opening) when it closes.
        GameLevel* won = GameLevel::Current();
        UI::RateUsService* rateUs = UI::RateUsService::Instance.get();
        UI::RateUsService::ShouldShowRateusPopup =
            rateUs && won && rateUs->WillShowRateUsPopup(won->levelIdx);
        // True only when rateUs and won are both non-null, which is why the branch uses them
        // without another test.
        if (UI::RateUsService::ShouldShowRateusPopup) {
            if (auto* hud = UI::CanvasController::GetPanel<UI::UI_Game>()) hud->Hide();
            won->PlayCelebration();
            rateUs->RequestRateUs();
            return;
        }
        // Otherwise the post-level interstitial comes first, whatever its result.
        using HyperCasual::ZarvoSupport::ZarvoWrapper;
        ZarvoWrapper* services = ZarvoWrapper::IsLoaded() ? ZarvoWrapper::Instance() : nullptr;
        if (!services) {
            OpenGameEndedPopup();
            return;
        }
        services->ShowInterstitialPostLevel().Then([](bool) {
            // The level may be reset while the ad runs, so the flag is tested again here.
            if (gameOver) OpenGameEndedPopup();
        });
    });
}

void WinConditionChecker::OpenGameEndedPopup() {
    if (GameLevel* level = GameLevel::Current()) level->PlayCelebration();
    if (auto* hud = UI::CanvasController::GetPanel<UI::UI_Game>()) hud->Hide();
    if (auto* gm = Data::GameManager::Existing()) gm->OpenGameEnded(true);
}

void WinConditionChecker::Reset() {
    OnWinGame.Clear();
    gameOver = false;
}

void WinConditionChecker::LoadNextLevel() {
    engine::Log::Info("Won game!");
    OnWinGame.Invoke();
}

}  // namespace Sparkwell::Game
