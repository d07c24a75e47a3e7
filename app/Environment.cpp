#include <cstdio>
#include <filesystem>

#include "app/Commands.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/platform/PreferenceStore.h"

namespace app {

bool SetUpEnvironment(const CommandLine& cl, bool logToFile) {
    namespace fs = std::filesystem;
    if (!cl.resourcesDir.empty()) {
        std::error_code ec;
        if (!fs::is_directory(cl.resourcesDir, ec)) {
            std::fprintf(stderr, "sparkwell: resources directory '%s' does not exist\n", cl.resourcesDir.c_str());
            return false;
        }
        engine::Resources::SetRoot(cl.resourcesDir);
    }
    std::string dir = cl.dataDir.empty() ? engine::PreferenceStore::DefaultDataDir() : cl.dataDir;
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec || !fs::is_directory(dir, ec)) {
        std::fprintf(stderr, "sparkwell: cannot use data directory '%s'\n", dir.c_str());
        return false;
    }
    if (logToFile) engine::Log::SetFile((fs::path(dir) / "sparkwell.log").string());
    engine::PreferenceStore::Open(dir);
    return true;
}

}  // namespace app
