/*
 * Runs the session from start-up to quitting. Awake leads through Initialize to OnGameReady, which
 * picks the first screen; both forms of StartLevel then meet in BeginLevel, which clears the old
 * level before building the next. The current level reference ties the parts together: cleanup,
 * revival, the last-block test and focus pauses work on it, and queued saves wait until it is
 * empty. Pausing acts through the global time scale, so the order in which that scale is read and
 * set matters.
 */
#include "game/Data/GameManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/Analytics/SendDeltaEvent.h"
#include "game/Data/BoosterService.h"
#include "game/Data/GameDataBase.h"
#include "game/Data/ObjectPool.h"
#include "game/Data/TemplateAssets.h"
#include "game/Game/BlockController.h"
#include "game/Game/FX/CelebrationFX.h"
#include "game/Game/GameLevel.h"
#include "game/Game/GameLevelData.h"
#include "game/Game/PlayerController.h"
#include "game/Game/ReviveConfig.h"
#include "game/Game/VirtualCameraController.h"
#include "game/Game/WinConditionChecker.h"
#include "game/HyperCasual/GameStats.h"
#include "game/HyperCasual/StatisticsService.h"
#include "game/HyperCasual/ZarvoSupport/ZarvoStartup.h"
#include "game/HyperCasual/ZarvoSupport/ZarvoWrapper.h"
#include "game/Sound/SoundManager.h"
#include "game/UI/CanvasController.h"
#include "game/UI/UI_BoosterUnlocked.h"
#include "game/UI/UI_GameEnded.h"

namespace Sparkwell::Data {
using namespace engine;
using Game::GameLevel;
using UI::CanvasController;

void GameManager::Awake() {
    SingletonCreate::Awake();
    // Another manager already holds the instance, so this one must not reset the quit flag or
    // start the game a second time.
    if (instance.get() != this) return;
    // A new game manager is a new session: a quit seen by an earlier one (in the same process) is over.
    IsApplicationQuitting = false;
    Initialize();
}

void GameManager::Initialize() {
    ObjectPool::Instance();
    if (CanvasController* c = CanvasController::Instance(); c && c->loadingView)
        c->loadingView->SetActive(true);
    OnGameReady();
}

void GameManager::OnGameReady() {
    if (CanvasController* c = CanvasController::Instance(); c && c->loadingView)
        c->loadingView->SetActive(false);
    // A repeated call still hides the loading view, but the first screen and the start-up
    // statistics are handled once per manager.
    if (didLoadGame) return;
    didLoadGame = true;
    // Refreshed first because the next lines report the unlocked level.
    RefreshAllLevels();
    if (int unlocked = GameDataBase::PlayerData().unlockedLevelIdx(); unlocked > 0)
        HyperCasual::StatisticsService::SetStat(HyperCasual::GameStats::complete_level, unlocked);
    CanvasController::AnimationCount(0);
    // A level already in the scene is played where it stands, so the music, menu and banner below
    // are skipped.
    if (CheckForTestLevel()) return;
    Sound::SoundManager::PlayMusic("BGMusic");
    if (bootLevel)
        bootLevel(*this);
    else
        CanvasController::Open(CanvasController::Panels::Menu);
    if (auto* services = HyperCasual::ZarvoSupport::ZarvoWrapper::Instance()) services->ShowBanner();
    // The first screen is up: the game is ready as far as the publisher SDK is concerned.
    HyperCasual::ZarvoSupport::ZarvoStartup::DeclareAppReady();
}

bool GameManager::CheckForTestLevel() {
    Scene* scene = Scene::current();
    GameLevel* level = scene ? scene->FindObjectOfType<GameLevel>() : nullptr;
    if (!level) return false;
    currentLevel = level;
    level->LoadPlayer();
    level->FinalizeStartLevel();
    return true;
}

void GameManager::RefreshAllLevels() { GameDataBase::PlayerData().RefreshUnlockedLevel(); }

// Decides what stands between the player and the level: nothing for a replayed level file, nothing
// without a pre-level popup, the unlock popup when a booster becomes available at the selected
// level, and otherwise the pre-level popup.
void GameManager::OpenPreGamePopup() {
    // A level file is outside the numbered levels and their boosters: it starts again at once.
    if (currentLevelIndex < 0 && _fileLevel) {
        StartLevel(*_fileLevel, _fileLevelName);
        return;
    }
    // Without the pre-level popup, its confirmation (starting the level) comes at once.
    if (!CanvasController::HasScreen(CanvasController::Popups::PreLevelPopup)) {
        StartSelectedLevel();
        return;
    }
    const int selected = GameDataBase::PlayerData().selectedLevelIdx();
    BoosterService* boosters = BoosterService::Instance();
    if (boosters && boosters->ShouldShowBoosterUnlockedPopup(selected) &&
        CanvasController::HasScreen(CanvasController::Popups::BoosterUnlocked)) {
        CanvasController::Open(CanvasController::Popups::BoosterUnlocked);
        if (auto* popup = CanvasController::GetPopup<UI::UI_BoosterUnlocked>())
            popup->InitBoosterUnlockedPopup(boosters->GetCurrentUnlockedBooster(selected));
        // The unlock popup takes the place of the pre-level popup for this call; the two are not
        // opened together.
        return;
    }
    CanvasController::Open(CanvasController::Popups::PreLevelPopup);
}

void GameManager::StartSelectedLevel() { StartLevel(GameDataBase::PlayerData().selectedLevelIdx(), false); }

// Indexes count from zero and level numbers from one, so index 0 loads level 1. The flag has no
// effect on how the level starts.
void GameManager::StartLevel(int levelIdx, bool) {
    BeginLevel(levelIdx, true, [levelIdx](GameLevel& level) { level.Load(levelIdx + 1); });
}

void GameManager::StartLevel(const Game::GameLevelData& data, const std::string& name) {
    // A copy first: `data` may be the stored document itself.
    auto doc = std::make_shared<Game::GameLevelData>(data);
    // On a replay this assignment can free the document `data` refers to, so the steps below use
    // `doc` alone.
    _fileLevel = doc;
    _fileLevelName = name;
    // Index -1 marks a file level, which OpenPreGamePopup checks for when replaying. The lambda
    // holds its own share of the document and a copy of the name.
    BeginLevel(-1, false, [doc, name](GameLevel& level) { level.LoadFromData(*doc, name, 0); });
}

// Common path for numbered and file levels: reset the run's state, remove the old level, build an
// empty one from the template, let `load` fill it, then show the game panel and confirm the start.
// Either failure returns before the selected level is changed or the mission start is reported.
void GameManager::BeginLevel(int levelIdx, bool numbered, const std::function<void(GameLevel&)>& load) {
    HyperCasual::StatisticsService::StartRun();
    // A level from a file is not one of the game's levels.
    if (numbered) HyperCasual::StatisticsService::SetStat(HyperCasual::GameStats::play_level, levelIdx + 1);
    currentLevelIndex = levelIdx;
    hasPlayedLastBlockEffect = false;
    // Must come before the new level is stored in currentLevel, since cleanup destroys whatever
    // that refers to.
    CleanupScene();
    auto* assets = TemplateAssets::Instance();
    GameObject* go = assets ? Instantiate(assets->gameLevelClean) : nullptr;
    GameLevel* level = go ? go->GetComponent<GameLevel>() : nullptr;
    if (!level) {
        Log::Error("The clean level template cannot be built");
        // The template was built but has no GameLevel on it; currentLevel does not refer to this
        // object, so a later cleanup would miss it.
        if (go) Destroy(go);
        return;
    }
    // Set before loading so that the cleanup after a failed load finds this level and destroys it.
    currentLevel = level;
    load(*level);
    if (level->loadFailed) {
        // Nothing to play: back to the menu (the level logged why).
        CleanupScene();
        CanvasController::Open(CanvasController::Panels::Menu);
        return;
    }
    CanvasController::Open(CanvasController::Panels::Game);
    // Recorded after a successful load, so a level that fails to load does not become the selected
    // one.
    if (numbered) GameDataBase::PlayerData().selectedLevelIdx(levelIdx);
    // A celebration of the previous level may still be playing, detached from its block.
    if (Scene* scene = Scene::current())
        for (Game::CelebrationFX* fx : scene->FindObjectsOfType<Game::CelebrationFX>())
            ObjectPool::ReturnCelebrationFX(fx);
    Analytics::SendDeltaEvent::MissionStarted();
    level->ConfirmGameLoadFinalized();
}

// Leaves no level, pause or win state behind. It also runs when there is no level, as on the first
// start, and then just resets the state.
void GameManager::CleanupScene() {
    // A level left while paused (for lost focus) leaves no pause behind for the next one.
    _pausedForFocus = _focusReturned = false;
    // Also puts the time scale back to 1, since a paused level would otherwise leave the next one
    // frozen at 0.
    if (_paused) TogglePause(false);
    GameDataBase::PlayerData().wonLastGame = false;
    Game::WinConditionChecker::Reset();
    if (GameLevel* level = currentLevel.get()) {
        level->CleanTutorials();
        Destroy(level->gameObject());
    }
    // Cleared at once so that no later code reaches the level being destroyed; LateUpdate also
    // takes the empty reference as a sign that saving may go ahead.
    currentLevel = nullptr;
    if (auto* rig = Game::VirtualCameraController::Instance()) rig->Deactivate();
}

// The offer needs three things together: a player who can revive at the stored position, a
// rewarded video that is ready, and a screen to show it on. If one is missing, the level ends as
// lost.
void GameManager::OpenRevive() {
    auto& pd = GameDataBase::PlayerData();
    GameLevel* level = currentLevel.get();
    bool canRevive =
        level && level->player && level->player->CanRevive(pd.revivePosition, Game::ReviveConfig::reviveType);
    using HyperCasual::ZarvoSupport::ZarvoWrapper;
    ZarvoWrapper* services = ZarvoWrapper::IsLoaded() ? ZarvoWrapper::Instance() : nullptr;
    bool videoReady = services && services->IsRVReady();
    // A desktop build without the offer screen goes straight to the level end.
    bool canOffer = CanvasController::HasScreen(CanvasController::Popups::ReviveOffer);
    if (canRevive && videoReady && canOffer)
        CanvasController::Open(CanvasController::Popups::ReviveOffer);
    else
        OpenGameEnded(false);
}

void GameManager::RevivePlayer() {
    if (GameLevel* level = currentLevel.get()) level->RevivePlayer();
    Analytics::SendDeltaEvent::MissionStarted();
    Game::WinConditionChecker::Revive();
}

// The popup is marked before it opens, the interstitial is requested after a loss but not after a
// win, and listeners hear of the end last, once the popup has been asked for.
void GameManager::OpenGameEnded(bool didWin) {
    if (auto* popup = CanvasController::GetPopup<UI::UI_GameEnded>()) popup->SetFirstTimeOpen(true);
    CanvasController::Open(CanvasController::Popups::GameEnded);
    if (!didWin)
        if (auto* popup = CanvasController::GetPopup<UI::UI_GameEnded>()) popup->ShowInterstitial(true);
    levelEnded.Invoke(didWin);
}

// True at most once per level: the first call that finds every remaining block and exploded part
// lit sets the flag, and later calls return false until BeginLevel clears it. Empty entries are
// skipped, so destroyed blocks do not hold it back.
bool GameManager::IsLastBlock() {
    if (hasPlayedLastBlockEffect) return false;
    GameLevel* level = currentLevel.get();
    if (!level) return false;
    for (auto& b : level->blocks)
        if (b && !b->IsLit()) return false;
    for (auto& part : level->explodeParts)
        if (part && !part->IsLit()) return false;
    hasPlayedLastBlockEffect = true;
    return true;
}

// A call that changes nothing returns early. Without that, TogglePause(false) in a running level
// would force a scale of 0.5 back to 1 and hold input for a frame.
void GameManager::TogglePause(bool b) {
    if (b == _paused) return;
    _paused = b;
    if (!b) _pauseEndedFrame = Time::frameCount();
    Time::SetTimeScale(b ? 0.0f : 1.0f);
}

// A pause that ended on frame 120 still holds input on frame 120 and lets it through on 121. Zero
// stands for no pause having ended yet.
bool GameManager::pauseHoldsInput() const {
    return _paused || (_pauseEndedFrame != 0 && _pauseEndedFrame == Time::frameCount());
}

// Applies to a level in normal play that is not already paused. Losing focus can raise both the
// focus and the pause callback; the second finds the game paused and returns, so the saved time
// scale is not overwritten with 0.
void GameManager::PauseForFocusLoss() {
    GameLevel* level = currentLevel.get();
    Game::PlayerController* player = level ? level->player.get() : nullptr;
    if (_paused || !player || player->state != Game::PlayerController::State::Normal ||
        Game::WinConditionChecker::GameOver())
        return;
    // The scale in force (0.5 after a revive, 0 in the double-jump tutorial) comes back on resume.
    _timeScaleBeforeFocusPause = Time::timeScale();
    _pausedForFocus = true;
    _focusReturned = false;
    // Comes last because it sets the scale to 0, and the value saved above must be the earlier
    // one.
    TogglePause(true);
}

// Just notes the return; play resumes in LateUpdate on the next press. A pause that did not come
// from losing focus is left alone.
void GameManager::FocusReturned() {
    if (_pausedForFocus) _focusReturned = true;
}

void GameManager::ResumeAfterFocusLoss() {
    _pausedForFocus = _focusReturned = false;
    TogglePause(false);
    // Must follow TogglePause, which sets the scale to 1: a level paused at 0.5 would otherwise
    // resume at full speed.
    Time::SetTimeScale(_timeScaleBeforeFocusPause);
}

void GameManager::OnApplicationFocus(bool focused) {
    if (focused) {
        FocusReturned();
        return;
    }
    // Saved before pausing and whether or not a level is in play, since PauseForFocusLoss may
    // return without doing anything.
    WriteSaves();
    PauseForFocusLoss();
}

void GameManager::OnApplicationPause(bool paused) {
    if (!paused) {
        FocusReturned();
        return;
    }
    WriteSaves();
    PauseForFocusLoss();
}

void GameManager::OnApplicationQuit() {
    // Set before the saves are written, so code running during the save already sees that the game
    // is quitting.
    IsApplicationQuitting = true;
    WriteSaves();
}

void GameManager::LateUpdate() {
    // Without this, flags left from a pause ended by TogglePause would let a later press run the
    // resume and restore an outdated time scale.
    if (_pausedForFocus && !_paused) _pausedForFocus = _focusReturned = false;  // resumed by other means
    if (_pausedForFocus && _focusReturned && (Input::GetMouseButtonDown(0) || Input::anyKeyDown()))
        ResumeAfterFocusLoss();
    // Queued progress is saved between levels, while no counted animation runs and neither the
    // game panel nor the level-end popup is shown, which keeps that work out of play.
    if (currentLevel || CanvasController::AnimationCount() > 0) return;
    if (CanvasController::IsShown(CanvasController::Panels::Game) ||
        CanvasController::IsShown(CanvasController::Popups::GameEnded))
        return;
    GameDataBase::PlayerData().SaveQueued();
}

}  // namespace Sparkwell::Data
