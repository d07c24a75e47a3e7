#include "game/Data/GameManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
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
#include "game/Sound/SoundManager.h"
#include "game/UI/CanvasController.h"

namespace Sparkwell::Data {
using namespace engine;
using Game::GameLevel;
using UI::CanvasController;

void GameManager::Awake() {
    SingletonCreate::Awake();
    if (instance.get() != this) return;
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
    if (didLoadGame) return;
    didLoadGame = true;
    RefreshAllLevels();
    CanvasController::AnimationCount(0);
    if (CheckForTestLevel()) return;
    Sound::SoundManager::PlayMusic("BGMusic");
    CanvasController::Open(CanvasController::Panels::Menu);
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

void GameManager::OpenPreGamePopup() { CanvasController::Open(CanvasController::Popups::PreLevelPopup); }

void GameManager::StartSelectedLevel() { StartLevel(GameDataBase::PlayerData().selectedLevelIdx(), false); }

void GameManager::StartLevel(int levelIdx, bool) {
    BeginLevel(levelIdx, true, [levelIdx](GameLevel& level) { level.Load(levelIdx + 1); });
}

void GameManager::StartLevel(const Game::GameLevelData& data, const std::string& name) {
    BeginLevel(-1, false, [&data, &name](GameLevel& level) { level.LoadFromData(data, name, 0); });
}

void GameManager::BeginLevel(int levelIdx, bool numbered, const std::function<void(GameLevel&)>& load) {
    HyperCasual::StatisticsService::StartRun();
    // A level from a file is not one of the game's levels.
    if (numbered) HyperCasual::StatisticsService::SetStat(HyperCasual::GameStats::play_level, levelIdx + 1);
    currentLevelIndex = levelIdx;
    hasPlayedLastBlockEffect = false;
    CleanupScene();
    auto* assets = TemplateAssets::Instance();
    GameObject* go = assets ? Instantiate(assets->gameLevelClean) : nullptr;
    GameLevel* level = go ? go->GetComponent<GameLevel>() : nullptr;
    if (!level) {
        Log::Error("The clean level template cannot be built");
        if (go) Destroy(go);
        return;
    }
    currentLevel = level;
    load(*level);
    if (level->loadFailed) {
        // Nothing to play: back to the menu (the level logged why).
        CleanupScene();
        CanvasController::Open(CanvasController::Panels::Menu);
        return;
    }
    CanvasController::Open(CanvasController::Panels::Game);
    if (numbered) GameDataBase::PlayerData().selectedLevelIdx(levelIdx);
    // A celebration of the previous level may still be playing, detached from its block.
    if (Scene* scene = Scene::current())
        for (Game::CelebrationFX* fx : scene->FindObjectsOfType<Game::CelebrationFX>())
            ObjectPool::ReturnCelebrationFX(fx);
    level->ConfirmGameLoadFinalized();
}

void GameManager::CleanupScene() {
    GameDataBase::PlayerData().wonLastGame = false;
    Game::WinConditionChecker::Reset();
    if (GameLevel* level = currentLevel.get()) {
        level->CleanTutorials();
        Destroy(level->gameObject());
    }
    currentLevel = nullptr;
    if (auto* rig = Game::VirtualCameraController::Instance()) rig->Deactivate();
}

void GameManager::OpenRevive() {
    auto& pd = GameDataBase::PlayerData();
    GameLevel* level = currentLevel.get();
    bool canRevive =
        level && level->player && level->player->CanRevive(pd.revivePosition, Game::ReviveConfig::reviveType);
    bool videoReady = rewardedVideoReady && rewardedVideoReady();
    if (canRevive && videoReady)
        CanvasController::Open(CanvasController::Popups::ReviveOffer);
    else
        OpenGameEnded(false);
}

void GameManager::RevivePlayer() {
    if (GameLevel* level = currentLevel.get()) level->RevivePlayer();
    Game::WinConditionChecker::Revive();
}

void GameManager::OpenGameEnded(bool didWin) {
    CanvasController::Open(CanvasController::Popups::GameEnded);
    levelEnded.Invoke(didWin);
}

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

void GameManager::TogglePause(bool b) {
    if (b == _paused) return;
    _paused = b;
    Time::SetTimeScale(b ? 0.0f : 1.0f);
}

void GameManager::LateUpdate() {
    if (currentLevel || CanvasController::AnimationCount() > 0) return;
    if (CanvasController::IsShown(CanvasController::Panels::Game) ||
        CanvasController::IsShown(CanvasController::Popups::GameEnded))
        return;
    GameDataBase::PlayerData().SaveQueued();
}

}  // namespace Sparkwell::Data
