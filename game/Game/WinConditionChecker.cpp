#include "game/Game/WinConditionChecker.h"

#include "engine/core/Log.h"
#include "game/Data/GameDataBase.h"
#include "game/Data/GameSettings.h"
#include "game/Game/BlockController.h"
#include "game/Game/GameLevel.h"
#include "game/Game/PlayerController.h"

namespace Sparkwell::Game {

void WinConditionChecker::Add(BlockController* block) {
    if (block) block->OnLitStateChanged.Subscribe([] { OnLitStateChanged(); });
}

void WinConditionChecker::OnLitStateChanged() {
    GameLevel* level = GameLevel::Current();
    if (gameOver || (level && level->player && level->player->PlayerDead())) return;
    OnLitChanged.Invoke();
    Data::GameDataBase::PlayerData().ValueWasUpdated();
    CheckWinCondition();
}

void WinConditionChecker::CheckWinCondition() {
    GameLevel* level = GameLevel::Current();
    if (!level || gameOver) return;
    for (auto& b : level->blocks)
        if (b && !b->IsLit() && b->mustBeListToWin) return;
    for (auto& b : level->explodeParts)
        if (b && !b->IsLit() && b->mustBeListToWin) return;
    Win();
}

void WinConditionChecker::Win() {
    gameOver = true;
    GameLevel* level = GameLevel::Current();
    if (level && level->player) level->player->ChangeState(PlayerController::State::Win);
    if (level) level->ZoomOutCamera();
    Data::GameDataBase::PlayerData().wonLastGame = true;
}

void WinConditionChecker::OpenGameEndedPopup() {
    if (GameLevel* level = GameLevel::Current()) level->PlayCelebration();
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
