#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "app/Commands.h"
#include "app/LevelCheck.h"
#include "app/LevelSession.h"
#include "engine/core/Log.h"
#include "engine/platform/SimulatedAdMode.h"

namespace app {

int RunSim(const CommandLine& cl) {
    // A run without --data-dir starts from fresh saves and leaves the player's own untouched.
    CommandLine env = cl;
    std::filesystem::path scratch;
    if (env.dataDir.empty()) {
        scratch = std::filesystem::temp_directory_path() / ("sparkwell-sim-" + std::to_string(::getpid()));
        env.dataDir = scratch.string();
    }
    engine::Log::SetStderr(false);
    if (!SetUpEnvironment(env, false)) return 2;
    int code = 0;
    std::string error;
    // A level file is checked first, in a session of its own: a level that cannot be played is refused.
    std::optional<Sparkwell::Game::GameLevelData> fileLevel;
    if (!cl.levelFile.empty()) fileLevel = LevelCheck::ReadPlayable(cl.levelFile, error);
    if (!cl.levelFile.empty() && !fileLevel) {
        std::fprintf(stderr, "sparkwell: %s\n", error.c_str());
        code = 2;
    } else {
        LevelSession::Options options;
        options.gameFlow = true;  // the same level start as the game
        options.services = true;  // analytics reach <data dir>/analytics.jsonl
        options.servicesOptions.ads = *engine::ParseSimulatedAdMode(cl.ads);
        options.servicesOptions.offline = cl.offline;
        options.servicesOptions.readyDelay = 0;  // no wall clock to wait for in a headless run
        LevelSession session(options);
        session.SetBoosters(cl.boosters);
        bool ok = fileLevel ? session.LoadData(*fileLevel, LevelCheck::NameOf(cl.levelFile), error)
                            : session.LoadLevel(cl.level, error);
        if (ok && !cl.taps.empty()) ok = session.SetTaps(cl.taps, error);
        if (!ok) {
            std::fprintf(stderr, "sparkwell: %s\n", error.c_str());
            code = 2;
        } else {
            LevelSession::Outcome o = session.Run(cl.seconds);
            std::printf("%s\n", o.ToJson().c_str());
        }
    }
    if (!scratch.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(scratch, ec);
    }
    return code;
}

}  // namespace app
