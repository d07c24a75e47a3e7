#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/Data/BoosterInfo.h"
#include "game/Data/BoosterType.h"
#include "game/Data/HighscoreData.h"
#include "game/Data/PlayerDataBase.h"
#include "game/Data/PlayerDataIntValues.h"

namespace Sparkwell::Data {

// All progress and preferences of the player, kept for the whole run and stored as one JSON
// document under "userData.dat". Level indices are zero-based except where noted.
class PlayerData : public PlayerDataBase<PlayerDataIntValues, PlayerData> {
public:
    std::map<int, HighscoreData> levelHighscores;  // by zero-based level index
    std::map<int, int> completionPercentages;      // by one-based level number
    std::map<BoosterType, BoosterInfo> boosterScores;
    std::optional<std::map<std::string, bool>> skins;  // kept as stored; nothing fills it
    float game_OrthographicMax = 15;
    float game_OrthographicMin = 25;
    float game_OrthographicZoomSpeed = 4;
    float game_OrthographicZoomChangeDirectionSpeed = 20;
    float game_DampeningX = 0.5f;
    float game_DampeningY = 0.5f;
    bool autoZoomToShow = true;
    bool wonLastGame = false;
    bool useStraightJumping = false;
    bool usePlayerCenterJumping = false;
    bool useJumpThroughWalls = false;
    // Not stored.
    int starsCollectedInLevel = 0;
    engine::Vector3 revivePosition{};

    bool soundEnabled() { return GetValue(PlayerDataIntValues::SoundEnabled, 1) == 1; }
    void soundEnabled(bool v) { SetValue(PlayerDataIntValues::SoundEnabled, v ? 1 : 0); }
    bool musicEnabled() { return GetValue(PlayerDataIntValues::MusicEnabled, 1) == 1; }
    void musicEnabled(bool v) { SetValue(PlayerDataIntValues::MusicEnabled, v ? 1 : 0); }
    bool vibrateEnabled() { return GetValue(PlayerDataIntValues::VibrateEnabled, 0) == 1; }
    void vibrateEnabled(bool v) { SetValue(PlayerDataIntValues::VibrateEnabled, v ? 1 : 0); }
    int ingamePoints() { return GetValue(PlayerDataIntValues::Ingame_Points, 0); }
    void ingamePoints(int v) { SetValue(PlayerDataIntValues::Ingame_Points, v); }
    int jumpCount() { return GetValue(PlayerDataIntValues::Ingame_JumpCount, 0); }
    void jumpCount(int v) { SetValue(PlayerDataIntValues::Ingame_JumpCount, v); }
    bool showControlsTutorial() { return GetValue(PlayerDataIntValues::ShowControlsTutorial, 1) == 1; }
    void showControlsTutorial(bool v) { SetValue(PlayerDataIntValues::ShowControlsTutorial, v ? 1 : 0); }
    bool showLevel10Popup() { return GetValue(PlayerDataIntValues::ShowLevel10Popup, 1) == 1; }
    void showLevel10Popup(bool v) { SetValue(PlayerDataIntValues::ShowLevel10Popup, v ? 1 : 0); }
    // Both indices read and write clamped to the levels that ship, so a stored value past them
    // (an older build, an edited save) never names a level that does not exist.
    int selectedLevelIdx();
    // Never leaves the unlocked index behind.
    void selectedLevelIdx(int v);
    int unlockedLevelIdx();
    void unlockedLevelIdx(int v);

    std::optional<HighscoreData> GetLevelHighscore(int level) const;
    // Raises the level's score and stars where the new ones are larger, reporting each raise.
    void SetHighscore(int level, int score, int stars, bool& newScore, bool& newStars);
    // The end of the unbroken run of levels with a highscore from index 0, or -1.
    int GetHighestLevelIndexWithHighscore() const;
    // Moves the selected and unlocked level to the first level after that run, and writes.
    void RefreshUnlockedLevel();
    int TotalStarsAllLevels() const;
    int GetHighestHighscore() const;
    int GetCompletionPercentage(int level) const;
    void SetCompletionPercentage(int percentage, int level);
    // Debug aid: every level gets a highscore and both indices move to the last level.
    void UnlockAllLevels();

    bool IsBoosterUnlocked(BoosterType type) const;
    bool IsBoosterAllowed(BoosterType type) const;
    void SetBoosterUnlock(BoosterType type, bool value);
    void AddMandatoryBoosterCharges(BoosterType type, int n);
    void AddRegularBoosterCharges(BoosterType type, int n);
    void SetBoosterCharges(BoosterType type, int n);
    int GetMandatoryBoosterAmmount(BoosterType type) const;
    int GetRegularBoosterAmmount(BoosterType type) const;
    int GetTotalBoosterAmmount(BoosterType type) const;
    bool ConsumeBooster(BoosterType type, int amount);

    std::string ToJsonText() const;
    // Reads a stored document into a default record. Values that cannot be read are skipped
    // and listed in `problems`; nothing when the text is not a JSON object at all.
    static std::optional<PlayerData> FromJsonText(const std::string& text,
                                                  std::vector<std::string>& problems);
    // The stored record, or the default one when none is stored. A document that cannot be read
    // whole is logged and kept under a copy key before anything can overwrite it.
    static PlayerData Load();

private:
    void BoosterChanged();
};

}  // namespace Sparkwell::Data
