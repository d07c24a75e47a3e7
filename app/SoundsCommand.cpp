/*
 * Builds the sound bank and writes each of its clips as a WAV file into the output folder,
 * stopping at the first failure.
 */
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/Commands.h"
#include "engine/audio/WavWriter.h"
#include "game/Sound/SoundBank.h"

namespace app {

int RunSounds(const CommandLine& cl) {
    namespace fs = std::filesystem;
    const fs::path dir(cl.out);
    std::error_code ec;
    // A folder that already exists is no error; the check below also catches a path that is not a
    // folder.
    fs::create_directories(dir, ec);
    if (ec || !fs::is_directory(dir, ec)) {
        std::fprintf(stderr, "sparkwell: cannot create directory '%s'\n", cl.out.c_str());
        return 2;
    }
    const Sparkwell::Sound::SoundBank bank = Sparkwell::Sound::SoundBank::Build();
    int written = 0;
    for (const auto& clip : bank.AllClips()) {
        const std::string path = (dir / (clip->name() + ".wav")).string();
        std::string error;
        // Clips written before a failure stay in the folder.
        if (!engine::WavWriter::Write(*clip, path, &error)) {
            std::fprintf(stderr, "sparkwell: cannot write '%s': %s\n", path.c_str(), error.c_str());
            return 2;
        }
        ++written;
    }
    std::printf("%d clips written to %s (synthesized in %.0f ms)\n", written, dir.string().c_str(),
                bank.buildSeconds * 1000.0);
    return 0;
}

}  // namespace app
