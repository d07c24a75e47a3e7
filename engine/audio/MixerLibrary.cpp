/*
 * Loads SDL2_mixer at run time and binds its functions into one process-wide table. The first Get
 * does the work; later calls, from any thread, return the same table or the same stored failure.
 */
#include "engine/audio/MixerLibrary.h"

#include <atomic>
#include <mutex>

#include "engine/platform/SharedLibrary.h"

namespace engine {
namespace {
std::atomic<bool> g_mixerLoaded{false};
}  // namespace

const MixerLibrary* MixerLibrary::Get(std::string& error) {
    static std::once_flag once;
    static MixerLibrary lib;
    static const MixerLibrary* ready = nullptr;
    static std::string failure;
    std::call_once(once, [] {
        // Static, so the library object lives on after this call, as the bound pointers need.
        static SharedLibrary so;
        if (!so.Open(SPARKWELL_MIXER_SONAME, failure)) return;
        // Set once the library is open, so Loaded() can be true while a failed Bind makes Get
        // return null.
        g_mixerLoaded = true;
        std::string& e = failure;
        if (so.Bind("Mix_OpenAudio", lib.OpenAudio, e) && so.Bind("Mix_QuerySpec", lib.QuerySpec, e) &&
            so.Bind("Mix_CloseAudio", lib.CloseAudio, e) &&
            so.Bind("Mix_AllocateChannels", lib.AllocateChannels, e) &&
            so.Bind("Mix_SetPostMix", lib.SetPostMix, e) && so.Bind("Mix_Volume", lib.Volume, e) &&
            so.Bind("Mix_HaltChannel", lib.HaltChannel, e) &&
            so.Bind("Mix_QuickLoad_RAW", lib.QuickLoad_RAW, e) &&
            so.Bind("Mix_FreeChunk", lib.FreeChunk, e) && so.Bind("Mix_Playing", lib.Playing, e) &&
            so.Bind("Mix_PlayChannel", lib.PlayChannel, e) && so.Bind("Mix_Pause", lib.Pause, e) &&
            so.Bind("Mix_Resume", lib.Resume, e))
            ready = &lib;
    });
    if (!ready) error = failure;
    return ready;
}

bool MixerLibrary::Loaded() { return g_mixerLoaded.load(); }

}  // namespace engine
