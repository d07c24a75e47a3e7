/*
 * Plays a level without a window up to a chosen time and saves its last frame as an image. The
 * output path is tried first, so a bad one fails before any level is played. The session then runs
 * through the game flow, and failures inside it share one error message and exit code 2.
 */
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/Commands.h"
#include "app/LevelSession.h"
#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderBackend.h"

namespace app {

namespace {
// Whether `path` can be written, without leaving a file behind when it did not exist.
bool Writable(const std::string& path) {
    std::error_code ec;
    bool existed = std::filesystem::exists(path, ec);
    if (std::filesystem::is_directory(path, ec)) return false;
    {
        // Append mode leaves the contents of an existing file intact.
        std::ofstream probe(path, std::ios::binary | std::ios::app);
        if (!probe) return false;
    }
    if (!existed) std::filesystem::remove(path, ec);
    return true;
}
}  // namespace

int RunScreenshot(const CommandLine& cl) {
    if (!Writable(cl.out)) {
        std::fprintf(stderr, "sparkwell: cannot write %s\n", cl.out.c_str());
        return 2;
    }
    // Like sim: fresh saves unless a data directory is given.
    CommandLine env = cl;
    // Stays empty when a data directory was given, so the clean-up at the end removes only a
    // folder named here.
    std::filesystem::path scratch;
    if (env.dataDir.empty()) {
        scratch = std::filesystem::temp_directory_path() / ("sparkwell-shot-" + std::to_string(::getpid()));
        env.dataDir = scratch.string();
    }
    engine::Log::SetStderr(false);
    if (!SetUpEnvironment(env, false)) return 2;
    int code = 0;
    {
        LevelSession::Options options;
        // The game flow builds the camera, background and canvas that belong in the picture.
        options.gameFlow = true;
        options.screenWidth = cl.width;
        options.screenHeight = cl.height;
        LevelSession session(options);
        std::string error;
        bool ok =
            cl.levelFile.empty() ? session.LoadLevel(cl.level, error) : session.LoadFile(cl.levelFile, error);
        if (ok && !cl.taps.empty()) ok = session.SetTaps(cl.taps, error);
        std::unique_ptr<engine::SdlRenderBackend> backend;
        if (ok) {
            // Created before the level is stepped, so a failure here costs no play time.
            backend = engine::SdlRenderBackend::CreateOffscreen(cl.width, cl.height, &error);
            ok = backend != nullptr;
        }
        // For 2 seconds, the level is stepped to about 1.983 and the single drawn frame brings it
        // to 2.
        if (ok) {
            // Only the last frame draws into pixels.
            session.StepUntil(cl.seconds - 1.0 / 60);
            engine::RenderSystem* rs = engine::RenderSystem::Ensure();
            rs->SetBackend(std::move(backend));
            session.Step(1);
            if (!rs->SaveScreenshot(cl.out)) {
                error = "cannot write " + cl.out;
                ok = false;
            }
        }
        if (!ok) {
            std::fprintf(stderr, "sparkwell: %s\n", error.c_str());
            code = 2;
        }
    }
    // The session's block has closed by now, so the App is gone before its data folder is deleted.
    if (!scratch.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(scratch, ec);
    }
    return code;
}

}  // namespace app
