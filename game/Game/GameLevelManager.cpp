/*
 * Finds, counts and loads the level documents and the manifest that lists them, under the engine's
 * resources root. Manifest() and LevelCount() keep their answers in function statics and compare
 * them with the root and the files on each call. LoadLevelData goes from one-based number to
 * zero-based index to text to parsed document, then checks the uid against the manifest's entry.
 * The statics have no lock, so calls that reach them must not run at the same time.
 */
#include "game/Game/GameLevelManager.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace Sparkwell::Game {

std::string GameLevelManager::LevelResourceName(int levelNumber) {
    char buf[32];
    // The prefix takes 17 characters and the longest int 11, so name and terminator fit in the 32
    // bytes.
    std::snprintf(buf, sizeof(buf), "GameLevels/Level_%03d", levelNumber);
    return buf;
}

namespace {
// The result of the last manifest read, with the root and file facts it was based on.
struct ManifestCache {
    std::string root;
    std::filesystem::file_time_type written{};
    std::uintmax_t size = 0;
    bool present = false;
    std::optional<LevelManifest> manifest;
};

bool LevelFileExists(int levelNumber) {
    std::error_code ec;
    for (const char* ext : {".json", ".txt"}) {
        std::string path = engine::Resources::PathFor(GameLevelManager::LevelResourceName(levelNumber), ext);
        // With an error_code, a failed lookup counts as no file instead of throwing.
        if (!path.empty() && std::filesystem::is_regular_file(path, ec)) return true;
    }
    return false;
}
}  // namespace

const LevelManifest* GameLevelManager::Manifest() {
    // Read again when the root or the file changes (a tool or a test writes it).
    static ManifestCache cache;
    const std::string& root = engine::Resources::Root();
    std::string path = engine::Resources::PathFor(LevelManifest::kResourceName, ".json");
    std::error_code ec;
    bool present = !path.empty() && std::filesystem::is_regular_file(path, ec);
    std::filesystem::file_time_type written{};
    std::uintmax_t size = 0;
    if (present) {
        written = std::filesystem::last_write_time(path, ec);
        size = std::filesystem::file_size(path, ec);
    }
    // The empty root of a fresh cache never matches, so the first call goes on to look at the
    // file.
    if (cache.root == root && cache.present == present && cache.written == written && cache.size == size &&
        !cache.root.empty())
        return cache.manifest ? &*cache.manifest : nullptr;
    // Stored before parsing, so a malformed file leaves a current entry too: the next call returns
    // null above without parsing or logging again.
    cache = {root, written, size, present, std::nullopt};
    if (!present) return nullptr;
    auto text = engine::Resources::LoadText(LevelManifest::kResourceName);
    auto parsed = LevelManifest::Parse(text ? *text : std::string());
    if (!parsed) {
        engine::Log::Error(std::string(LevelManifest::kResourceName) + " is malformed: " + parsed.error);
        return nullptr;
    }
    cache.manifest = std::move(parsed.manifest);
    // Points into the static cache, and a later call that finds a change replaces the object
    // there, so callers should use it at once.
    return &*cache.manifest;
}

const LevelManifest::Level* GameLevelManager::LevelInfo(int levelNumber) {
    const LevelManifest* m = Manifest();
    return m ? m->At(levelNumber) : nullptr;
}

int GameLevelManager::LevelCount() {
    // Counted once per resources root, and counted again when the files around the count change
    // (a level written or removed by a tool or a test).
    static std::string countedRoot;
    static int count = -1;
    static const LevelManifest* countedWith = nullptr;
    const std::string& root = engine::Resources::Root();
    const LevelManifest* m = Manifest();
    int most = m ? std::min(LevelCnt, static_cast<int>(m->levels.size())) : LevelCnt;
    // A kept count is tested at its edges: with 5 counted of 10 possible, level 5 must still exist
    // and level 6 must not.
    bool stillTrue = count >= 0 && countedRoot == root && countedWith == m && count <= most &&
                     (count == 0 || LevelFileExists(count)) && (count == most || !LevelFileExists(count + 1));
    if (!stillTrue) {
        countedRoot = root;
        countedWith = m;
        count = 0;
        while (count < most && LevelFileExists(count + 1)) ++count;
    }
    return count;
}

void GameLevelManager::WarnOnUidMismatch(const GameLevelData& data, int levelNumber) {
    const LevelManifest::Level* info = LevelInfo(levelNumber);
    // A document without a uid is compared as if its uid were empty.
    if (info && data.uid.value_or("") != info->uid)
        engine::Log::Warning(LevelResourceName(levelNumber) + " has uid \"" + data.uid.value_or("") +
                             "\" but the manifest names \"" + info->name + "\" with uid \"" + info->uid +
                             "\"");
}

std::optional<std::string> GameLevelManager::GetLevelTextAsset(int level) const {
    if (level < 0) return std::nullopt;
    return engine::Resources::LoadText(LevelResourceName(level + 1));
}

std::optional<GameLevelData> GameLevelManager::LoadLevelData(int levelNumber) const {
    // Number 1 becomes index 0 here and 1 again in the file name; number 0 becomes -1 and ends as
    // a missing level.
    auto text = GetLevelTextAsset(levelNumber - 1);
    if (!text) {
        engine::Log::Error("No level with idx: " + std::to_string(levelNumber));
        return std::nullopt;
    }
    auto data = GameLevelData::Parse(*text, LevelResourceName(levelNumber));
    if (data) WarnOnUidMismatch(*data, levelNumber);
    return data;
}

}  // namespace Sparkwell::Game
