/*
 * Picks the mixer: the silent one when headless, otherwise the SDL device, falling back to the
 * silent one with a logged reason when opening fails.
 */
#include "engine/audio/AudioBackend.h"

#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/core/Log.h"

namespace engine {

std::unique_ptr<AudioBackend> CreateAudioBackend(bool headless) {
    if (headless) return std::make_unique<NullAudioBackend>();
    std::string error;
    if (auto sdl = SdlAudioBackend::Open(&error)) return sdl;
    Log::Warning("Audio: no sound device (" + error + "); sound is off");
    return std::make_unique<NullAudioBackend>();
}

}  // namespace engine
