#pragma once
#include <optional>
#include <string>

#include "game/Game/GameLevelData.h"
#include "game/Singletons/Singleton.h"

namespace Sparkwell::Game {

// Knows how many levels the game ships and where their documents are.
class GameLevelManager : public Singletons::Singleton<GameLevelManager> {
public:
    static constexpr int LevelCnt = 267;

    // The levels that ship: the unbroken run of level files from number 1, at most LevelCnt
    // (0 when none does). Selection and unlocking never go past it, while fewer than LevelCnt ship.
    static int LevelCount();
    // The last playable zero-based index (0 when no level ships).
    static int LastLevelIndex() { return LevelCount() > 0 ? LevelCount() - 1 : 0; }

    // "GameLevels/Level_001" for level number 1; four-digit numbers are written whole.
    static std::string LevelResourceName(int levelNumber);
    // The document text of the zero-based level index, or nothing when there is no such level.
    std::optional<std::string> GetLevelTextAsset(int level) const;
    // The parsed document of the one-based level number; a missing level is reported as
    // "No level with idx: N" and a malformed one with its reason; both give nothing.
    std::optional<GameLevelData> LoadLevelData(int levelNumber) const;
};

}  // namespace Sparkwell::Game
