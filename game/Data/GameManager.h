#pragma once
#include <functional>
#include <memory>
#include <string>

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
    static inline bool IsApplicationQuitting = false;
    bool didLoadGame = false;
    bool isReplay = false;
    // Zero-based index of the level last started.
    static inline int currentLevelIndex = 0;

    // Whether a rewarded video can be shown now. Unset (no ads service) means none can.
    static inline std::function<bool()> rewardedVideoReady;
    // Shows a rewarded video and calls one of the two back. Unset (no ads service): it fails.
    static inline std::function<void(std::function<void()> success, std::function<void()> failure)>
        showRewardedVideo;
    // The host's start instead of opening the menu (a level named on the command line).
    static inline std::function<void(GameManager&)> bootLevel;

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
    void RevivePlayer();
    void OpenRevive();
    void OpenGameEnded(bool didWin);
    bool IsLastBlock();
    void TogglePause(bool b);
    bool paused() const { return _paused; }

    void Awake() override;
    void LateUpdate() override;
    // Replaces the base handler: nothing is written at quit (the focus and pause writes came first).
    void OnApplicationQuit() override { IsApplicationQuitting = true; }

private:
    // StartLevel's steps around building the level; `load` fills the new level.
    void BeginLevel(int levelIdx, bool numbered, const std::function<void(Game::GameLevel&)>& load);
    bool _paused = false;
    // The document of the last level started from a file, which the level end replays.
    std::shared_ptr<Game::GameLevelData> _fileLevel;
    std::string _fileLevelName;
};

}  // namespace Sparkwell::Data
