/*
 * Moves the desktop game on when a level ends, without any player action. Start subscribes to the
 * manager's level-ended event; the handler sends the analytics and ad requests, then starts the
 * MoveOn coroutine, which waits out the delay and leaves Next to pick and start the level. The
 * pending flag spans that wait, so one ending leads to one follow-up level.
 */
#include "app/DesktopLevelFlow.h"

#include "engine/core/Log.h"
#include "game/Analytics/SendDeltaEvent.h"
#include "game/Data/GameDataBase.h"
#include "game/Data/GameManager.h"
#include "game/Game/GameLevelManager.h"
#include "game/HyperCasual/ZarvoSupport/ZarvoWrapper.h"
#include "game/UI/CanvasController.h"

namespace app {
using Sparkwell::Data::GameManager;
using Sparkwell::UI::CanvasController;

void DesktopLevelFlow::Start() {
    GameManager* manager = GameManager::Instance();
    if (!manager) return;
    _token = manager->levelEnded.Subscribe([this](bool won) {
        // A second end event during the delay, or one that finds the GameEnded popup up, is
        // dropped before any analytics go out.
        if (_pending || CanvasController::HasScreen(CanvasController::Popups::GameEnded)) return;
        _pending = true;
        // What the level-end popup reports when it first opens.
        if (!fileLevel && GameManager::currentLevelIndex + 1 == Sparkwell::Game::GameLevelManager::LevelCnt)
            Sparkwell::Analytics::SendDeltaEvent::EndOfContent();
        if (won) Sparkwell::Analytics::SendDeltaEvent::MissionCompleted();
        // The level end after a loss asks for the failure interstitial without waiting for it.
        if (!won)
            if (auto* services = HyperCasual::ZarvoSupport::ZarvoWrapper::Instance()) services->ShowInterstitialFail();
        StartCoroutine(MoveOn(won));
    });
}

void DesktopLevelFlow::OnDestroy() {
    // The handler captures this, so it must not stay subscribed once the object is gone.
    if (GameManager* manager = GameManager::Existing()) manager->levelEnded.Unsubscribe(_token);
}

engine::Routine DesktopLevelFlow::MoveOn(bool won) {
    co_await engine::WaitForSecondsRealtime{delaySeconds};
    // Cleared before Next, so the end of the level started there is accepted again.
    _pending = false;
    Next(won);
}

void DesktopLevelFlow::Next(bool won) {
    GameManager* manager = GameManager::Instance();
    if (!manager) return;
    // Won or lost, a file level restarts without touching the saved progress.
    if (fileLevel) {
        manager->StartLevel(*fileLevel, fileLevelName);
        return;
    }
    auto& pd = Sparkwell::Data::GameDataBase::PlayerData();
    int level = GameManager::currentLevelIndex;
    if (won) {
        bool newScore = false, newStars = false;
        pd.SetHighscore(level, pd.ingamePoints(), pd.starsCollectedInLevel, newScore, newStars);
        // Past the last level that exists, the last one is played again.
        int next = level + 1;
        // Winning index 4 selects and saves 5; if 5 has no asset, 4 stays selected and is
        // replayed.
        if (!Sparkwell::Game::GameLevelManager::Instance()->GetLevelTextAsset(next)) {
            engine::Log::Info("That was the last level for now");
            next = level;
        }
        pd.selectedLevelIdx(next);
        pd.SaveData();
        level = next;
    }
    manager->StartLevel(level, false);
}

}  // namespace app
