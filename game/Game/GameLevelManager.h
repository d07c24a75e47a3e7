#pragma once
#include <optional>
#include <string>

#include "game/Game/GameLevelData.h"
#include "game/Game/LevelManifest.h"
#include "game/Singletons/Singleton.h"

namespace Sparkwell::Game {

// Knows how many levels the game ships and where their documents are.
class GameLevelManager : public Singletons::Singleton<GameLevelManager> {
public:
    static constexpr int LevelCnt = 267;

    // The levels that ship: the unbroken run of the manifest's levels whose files exist, at most
    // LevelCnt (without a manifest, the unbroken run of level files from number 1). Selection and
    // unlocking never go past it, while fewer than LevelCnt ship.
    static int LevelCount();
    // The manifest of the resources root ("GameLevels/manifest"), or null when there is none or it
    // is malformed (logged once per change of the file).
    static const LevelManifest* Manifest();
    // The manifest's entry for a one-based level number, or null.
    static const LevelManifest::Level* LevelInfo(int levelNumber);
    // The last playable zero-based index (0 when no level ships).
    static int LastLevelIndex() { return LevelCount() > 0 ? LevelCount() - 1 : 0; }

    // "GameLevels/Level_001" for level number 1; four-digit numbers are written whole.
    static std::string LevelResourceName(int levelNumber);
    // The document text of the zero-based level index, or nothing when there is no such level.
    std::optional<std::string> GetLevelTextAsset(int level) const;
    // The parsed document of the one-based level number; a missing level is reported as
    // "No level with idx: N" and a malformed one with its reason; both give nothing. A document whose
    // uid is not the manifest's is logged as a warning (files and manifest out of step).
    std::optional<GameLevelData> LoadLevelData(int levelNumber) const;
    static void WarnOnUidMismatch(const GameLevelData& data, int levelNumber);
};

}  // namespace Sparkwell::Game
