#include <cstdio>
#include <filesystem>
#include <string>

#include "app/Commands.h"
#include "app/LevelSession.h"
#include "engine/core/Log.h"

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
    {
        LevelSession::Options options;
        options.gameFlow = true;  // the same level start as the game
        LevelSession session(options);
        std::string error;
        session.SetBoosters(cl.boosters);
        bool ok = cl.levelFile.empty() ? session.LoadLevel(cl.level, error) : session.LoadFile(cl.levelFile, error);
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
