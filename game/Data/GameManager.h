#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/AppLocal.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/Data/GameManagerBase.h"

namespace Sparkwell::Game {
class GameLevel;
struct GameLevelData;
}  // namespace Sparkwell::Game

namespace Sparkwell::Data {

// Starts the game, starts and tears down levels, joins the death sequence to the revive offer,
// opens the level-end popup, pauses, and decides when progress is written.
class GameManager : public GameManagerBase<GameManager> {
public:
    engine::Ref<Game::GameLevel> currentLevel;
    engine::Event<> playerStart;
    // Raised when the level-end popup is asked for (true after a win).
    engine::Event<bool> levelEnded;
    bool hasPlayedLastBlockEffect = false;
    static inline engine::AppLocal<bool> IsApplicationQuitting{false};
    bool didLoadGame = false;
    bool isReplay = false;
    // Zero-based index of the level last started.
    static inline engine::AppLocal<int> currentLevelIndex{0};

    // The host's start instead of opening the menu (a level named on the command line).
    static inline engine::AppLocal<std::function<void(GameManager&)>> bootLevel;

    // The manager if one exists; never creates it.
    static GameManager* Existing() { return instance.get(); }

    void Initialize();
    void OnGameReady();
    bool CheckForTestLevel();
    void RefreshAllLevels();
    void OpenPreGamePopup();
    void StartSelectedLevel();
    void StartLevel(int levelIdx, bool isRestartingThroughBoosterSelection);
    // Starts a level from a document (a level file): the same steps as a numbered level, but the
    // player's selected level is left alone.
    void StartLevel(const Game::GameLevelData& data, const std::string& name);
    void StartDifferentLevel(int otherLevelIndex) { StartLevel(otherLevelIndex, true); }
    void CleanupScene();
    // Drops the document kept for replaying the last level file (a host done with file levels).
    void ForgetFileLevel() {
        _fileLevel.reset();
        _fileLevelName.clear();
    }
    void RevivePlayer();
    void OpenRevive();
    void OpenGameEnded(bool didWin);
    bool IsLastBlock();
    void TogglePause(bool b);
    bool paused() const { return _paused; }
    // Taps and keys go to the pause, not to the level: while paused, and on the frame whose input
    // ended a pause (the player and the level read input after the manager may have resumed).
    bool pauseHoldsInput() const;
    // A level in play stops when the window loses focus or is minimised; the player's next input
    // after focus returns resumes it. (The pause popup takes this over once it exists.)
    void PauseForFocusLoss();
    bool pausedForFocusLoss() const { return _pausedForFocus; }

    void Awake() override;
    void LateUpdate() override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationPause(bool paused) override;
    // Quitting by any path (Escape, the close button, SIGTERM) writes the saves once: a highscore or
    // completion earned during play would otherwise be lost with the menu-time save.
    void OnApplicationQuit() override;

private:
    void FocusReturned();
    void ResumeAfterFocusLoss();
    // StartLevel's steps around building the level; `load` fills the new level.
    void BeginLevel(int levelIdx, bool numbered, const std::function<void(Game::GameLevel&)>& load);
    bool _paused = false;
    // The document of the last level started from a file, which the level end replays.
    std::shared_ptr<Game::GameLevelData> _fileLevel;
    std::string _fileLevelName;
    bool _pausedForFocus = false;
    bool _focusReturned = false;
    float _timeScaleBeforeFocusPause = 1;
    uint64_t _pauseEndedFrame = 0;
};

}  // namespace Sparkwell::Data
