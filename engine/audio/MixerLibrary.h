#pragma once
#include <SDL_mixer.h>

#include <string>

namespace engine {

// SDL2_mixer opened when a real audio device is first wanted: it brings its decoders, a synthesizer
// and sound servers' client libraries (about 3 MiB mapped), which headless processes never use.
struct MixerLibrary {
    int (*OpenAudio)(int, Uint16, int, int) = nullptr;
    int (*QuerySpec)(int*, Uint16*, int*) = nullptr;
    void (*CloseAudio)() = nullptr;
    int (*AllocateChannels)(int) = nullptr;
    void (*SetPostMix)(void (*)(void*, Uint8*, int), void*) = nullptr;
    int (*Volume)(int, int) = nullptr;
    int (*HaltChannel)(int) = nullptr;
    Mix_Chunk* (*QuickLoad_RAW)(Uint8*, Uint32) = nullptr;
    void (*FreeChunk)(Mix_Chunk*) = nullptr;
    int (*Playing)(int) = nullptr;
    int (*PlayChannel)(int, Mix_Chunk*, int) = nullptr;
    void (*Pause)(int) = nullptr;
    void (*Resume)(int) = nullptr;

    // Loaded once per process; nullptr when it cannot be, with the reason in `error`.
    static const MixerLibrary* Get(std::string& error);
    // Whether this process has loaded it.
    static bool Loaded();
};

}  // namespace engine
