// Bytes as a saved file: the preference store's file (read, saved, read again) and the player data
// document inside it (read, written, read again).
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "game/Data/PlayerData.h"

namespace {
std::filesystem::path gDir;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetStderr(false);
    // In memory where there is a tmpfs: every save flushes to the disk, which would set the pace.
    char shm[] = "/dev/shm/sparkwell-fuzz-save-XXXXXX";
    char tmp[] = "/tmp/sparkwell-fuzz-save-XXXXXX";
    const char* made = mkdtemp(shm);
    if (!made) made = mkdtemp(tmp);
    if (!made) std::abort();
    gDir = made;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using engine::PreferenceStore;
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::error_code ec;
    for (auto& e : std::filesystem::directory_iterator(gDir, ec)) std::filesystem::remove(e.path(), ec);
    std::ofstream(gDir / "prefs.json", std::ios::binary) << text;

    PreferenceStore::Open(gDir.string());
    const size_t count = PreferenceStore::Count();
    std::vector<std::string> problems;
    if (PreferenceStore::HasKey(Sparkwell::Data::PlayerData::filePath)) {
        auto d = Sparkwell::Data::PlayerData::FromJsonText(
            PreferenceStore::GetString(Sparkwell::Data::PlayerData::filePath), problems);
        (void)d;
    }
    // What was read must survive a save and a second read unchanged in size.
    if (!PreferenceStore::Save()) __builtin_trap();
    PreferenceStore::Close();
    PreferenceStore::Open(gDir.string());
    if (PreferenceStore::Count() != count) __builtin_trap();
    PreferenceStore::Close();

    // The same bytes as the player data document.
    problems.clear();
    if (auto d = Sparkwell::Data::PlayerData::FromJsonText(text, problems)) {
        std::vector<std::string> again;
        auto back = Sparkwell::Data::PlayerData::FromJsonText(d->ToJsonText(), again);
        if (!back || !again.empty()) __builtin_trap();
    }
    return 0;
}
