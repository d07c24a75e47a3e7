#pragma once
#include "engine/core/AppLocal.h"
#include "engine/core/Event.h"

namespace Sparkwell::Game {

class BlockController;

// Decides when a level is won and holds the game-over flag that stops input.
class WinConditionChecker {
public:
    static bool GameOver() { return gameOver; }
    static void Add(BlockController* block);
    static void OnLitStateChanged();
    static void CheckWinCondition();
    static void Win();
    static void OpenGameEndedPopup();
    static void Revive() { gameOver = false; }
    static void Reset();
    static void LoadNextLevel();

    static inline engine::AppLocal<bool> gameOver{false};
    static inline engine::AppLocal<engine::Event<>> OnWinGame;
    static inline engine::AppLocal<engine::Event<>> OnLitChanged;
};

}  // namespace Sparkwell::Game
