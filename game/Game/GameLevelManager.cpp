#include "game/Game/GameLevelManager.h"

#include <cstdio>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace Sparkwell::Game {

std::string GameLevelManager::LevelResourceName(int levelNumber) {
    char buf[32];
    std::snprintf(buf, sizeof(buf), "GameLevels/Level_%03d", levelNumber);
    return buf;
}

namespace {
bool LevelFileExists(int levelNumber) {
    std::error_code ec;
    for (const char* ext : {".json", ".txt"}) {
        std::string path = engine::Resources::PathFor(GameLevelManager::LevelResourceName(levelNumber), ext);
        if (!path.empty() && std::filesystem::is_regular_file(path, ec)) return true;
    }
    return false;
}
}  // namespace

int GameLevelManager::LevelCount() {
    // Counted once per resources root, and counted again when the files around the count change
    // (a level written or removed by a tool or a test).
    static std::string countedRoot;
    static int count = -1;
    const std::string& root = engine::Resources::Root();
    bool stillTrue = count >= 0 && countedRoot == root && (count == 0 || LevelFileExists(count)) &&
                     (count == LevelCnt || !LevelFileExists(count + 1));
    if (!stillTrue) {
        countedRoot = root;
        count = 0;
        while (count < LevelCnt && LevelFileExists(count + 1)) ++count;
    }
    return count;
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
