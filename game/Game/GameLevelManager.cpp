#include "game/Game/GameLevelManager.h"

#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace Sparkwell::Game {

std::string GameLevelManager::LevelResourceName(int levelNumber) {
    char buf[32];
    std::snprintf(buf, sizeof(buf), "GameLevels/Level_%03d", levelNumber);
    return buf;
}

std::optional<std::string> GameLevelManager::GetLevelTextAsset(int level) const {
    if (level < 0) return std::nullopt;
    return engine::Resources::LoadText(LevelResourceName(level + 1));
}

std::optional<GameLevelData> GameLevelManager::LoadLevelData(int levelNumber) const {
    auto text = GetLevelTextAsset(levelNumber - 1);
    if (!text) {
        engine::Log::Error("No level with idx: " + std::to_string(levelNumber));
        return std::nullopt;
    }
    return GameLevelData::Parse(*text, LevelResourceName(levelNumber));
}

}  // namespace Sparkwell::Game
