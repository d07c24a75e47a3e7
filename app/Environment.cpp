/*
 * Prepares what a run needs before the game starts: the resources root, a level number checked
 * against it, then the data directory with its log and preferences. The first failure prints its
 * reason and returns false, leaving the later steps undone.
 */
#include <cstdio>
#include <filesystem>

#include "app/Commands.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/platform/PreferenceStore.h"
#include "game/Game/GameLevelManager.h"

namespace app {

bool SetUpEnvironment(const CommandLine& cl, bool logToFile) {
    namespace fs = std::filesystem;
    if (!cl.resourcesDir.empty()) {
        std::error_code ec;
        if (!fs::is_directory(cl.resourcesDir, ec)) {
            std::fprintf(stderr, "sparkwell: resources directory '%s' does not exist\n",
                         cl.resourcesDir.c_str());
            return false;
        }
        engine::Resources::SetRoot(cl.resourcesDir);
    }
    // Only the resources root knows how many levels ship; a level past them would start nothing.
    if (cl.level > 0) {
        int count = Sparkwell::Game::GameLevelManager::LevelCount();
        if (cl.level > count) {
            std::fprintf(stderr,
                         "sparkwell: --level must be between 1 and %d (the levels that ship), got %d\n",
                         count, cl.level);
            return false;
        }
    }
    std::string dir = cl.dataDir.empty() ? engine::PreferenceStore::DefaultDataDir() : cl.dataDir;
    std::error_code ec;
    fs::create_directories(dir, ec);
    // An existing directory is no error for create_directories, so a second run with the same one
    // passes.
    if (ec || !fs::is_directory(dir, ec)) {
        std::fprintf(stderr, "sparkwell: cannot use data directory '%s'\n", dir.c_str());
        return false;
    }
    // The log lies inside the data directory, so it can only be set once that exists. RunEdit
    // passes false and sets no log file.
    if (logToFile) engine::Log::SetFile((fs::path(dir) / "sparkwell.log").string());
    engine::PreferenceStore::Open(dir);
    return true;
}

}  // namespace app
