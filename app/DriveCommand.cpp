/*
 * Runs a drive script against the game and turns the outcome into an exit code. The script is read
 * and parsed and the shots directory made before the environment is set up, so a bad script stops
 * the run early. Problems up to that point return 2; after that the session's own result is
 * returned, 0 or 1.
 */
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/Commands.h"
#include "app/DriveScript.h"
#include "app/DriveSession.h"
#include "engine/core/Log.h"

namespace app {

int RunDrive(const CommandLine& cl) {
    std::ifstream in(cl.script, std::ios::binary);
    // Opening a directory as a stream can succeed on some platforms, so it is ruled out
    // separately.
    if (!in || std::filesystem::is_directory(cl.script)) {
        std::fprintf(stderr, "sparkwell: cannot read %s\n", cl.script.c_str());
        return 2;
    }
    std::stringstream text;
    text << in.rdbuf();
    DriveScript script;
    if (std::string error = DriveScript::Parse(text.str(), script); !error.empty()) {
        std::fprintf(stderr, "sparkwell: %s: %s\n", cl.script.c_str(), error.c_str());
        return 2;
    }
    std::string shots = cl.shotsDir.empty() ? "." : cl.shotsDir;
    std::error_code ec;
    std::filesystem::create_directories(shots, ec);
    // The directory may exist already, so this check decides, not the result of creating it.
    if (!std::filesystem::is_directory(shots, ec)) {
        std::fprintf(stderr, "sparkwell: cannot use shots directory '%s'\n", shots.c_str());
        return 2;
    }
    // Like sim: fresh saves unless a data directory is given; the log stays off stderr, which
    // carries the failed expectation.
    CommandLine env = cl;
    std::filesystem::path scratch;
    if (env.dataDir.empty()) {
        // The process id keeps drives running side by side out of each other's saves.
        scratch = std::filesystem::temp_directory_path() / ("sparkwell-drive-" + std::to_string(::getpid()));
        env.dataDir = scratch.string();
    }
    engine::Log::SetStderr(false);
    if (!SetUpEnvironment(env, !cl.dataDir.empty())) return 2;
    int code = 0;
    {
        DriveSession::Options options;
        options.width = cl.width;
        options.height = cl.height;
        options.shotsDir = shots;
        options.commandLine = cl;
        DriveSession session(options);
        code = session.Run(script, std::cout, std::cerr);
    }
    // The block above has destroyed the session before its data directory goes. With a data
    // directory given, scratch is empty and nothing is removed.
    if (!scratch.empty()) std::filesystem::remove_all(scratch, ec);
    return code;
}

}  // namespace app
