/*
 * Compares a manifest with the level files beside it, in both directions: each entry is matched to
 * a file, then the numbers after the last entry are searched for extra files. A manifest that
 * cannot be read or parsed ends the check with one line, since there is nothing to compare; later
 * problems are collected together.
 */
#include "app/ManifestCheck.h"

#include "engine/platform/RegularFile.h"
#include "game/Game/GameLevelData.h"
#include "game/Game/GameLevelManager.h"
#include "game/Game/LevelLimits.h"
#include "game/Game/LevelManifest.h"

namespace app {

namespace fs = std::filesystem;

namespace {

// The level file of number n in dir (.json first, as the game reads it), or an empty path.
fs::path LevelFile(const fs::path& dir, int n) {
    std::string base = Sparkwell::Game::GameLevelManager::LevelResourceName(n);
    // Drops the folder part of the resource name. A name without a slash stays whole, because npos
    // + 1 wraps to 0.
    base = base.substr(base.find('/') + 1);
    // With an error code, a path that cannot be examined counts as absent instead of throwing.
    std::error_code ec;
    for (const char* ext : {".json", ".txt"})
        if (fs::is_regular_file(dir / (base + ext), ec)) return dir / (base + ext);
    return {};
}

}  // namespace

std::vector<std::string> ManifestCheck::Check(const fs::path& dir) {
    std::vector<std::string> problems;
    const fs::path file = dir / kFileName;
    std::string text, error;
    if (!engine::RegularFile::Read(file.string(), Sparkwell::Game::LevelLimits::kMaxFileBytes, text, error))
        return {file.string() + ": " + error};
    auto parsed = Sparkwell::Game::LevelManifest::Parse(text);
    if (!parsed) return {file.string() + ": " + parsed.error};
    const auto& m = *parsed.manifest;
    if (static_cast<int>(m.levels.size()) > Sparkwell::Game::GameLevelManager::LevelCnt)
        problems.push_back(file.string() + ": " + std::to_string(m.levels.size()) +
                           " levels, the game plays " +
                           std::to_string(Sparkwell::Game::GameLevelManager::LevelCnt));
    for (size_t i = 0; i < m.levels.size(); ++i) {
        const auto& entry = m.levels[i];
        const int n = static_cast<int>(i) + 1;
        fs::path level = LevelFile(dir, n);
        std::string who = "level " + std::to_string(n) + " \"" + entry.name + "\"";
        if (level.empty()) {
            problems.push_back(file.string() + ": " + who + " has no file " +
                               Sparkwell::Game::GameLevelManager::LevelResourceName(n).substr(11) + ".json");
            continue;
        }
        auto doc = Sparkwell::Game::GameLevelData::ReadFile(level.string());
        // A document without a uid counts as having an empty one, so it differs from an entry that
        // has a uid.
        if (doc && doc.data->uid.value_or("") != entry.uid)
            problems.push_back(level.string() + ": uid \"" + doc.data->uid.value_or("") +
                               "\" but the manifest's " + who + " has uid \"" + entry.uid + "\"");
    }
    // Stops at the first gap: with 50 entries and files 51, 52 and 54, it reports 51 and 52. The
    // bound of 10000 keeps the search finite.
    for (int n = static_cast<int>(m.levels.size()) + 1; n <= static_cast<int>(m.levels.size()) + 10000; ++n) {
        fs::path level = LevelFile(dir, n);
        if (level.empty()) break;
        problems.push_back(level.string() + ": not in the manifest (it lists " +
                           std::to_string(m.levels.size()) + " levels)");
    }
    return problems;
}

}  // namespace app
