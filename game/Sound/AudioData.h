#pragma once
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"

namespace Sparkwell::Sound {

// A clip as the sound manager's tables hold it: looked up by clipName, played at volume.
struct AudioData {
    std::string clipName;
    std::shared_ptr<engine::AudioClip> clip;
    float volume = 1.0f;
};

}  // namespace Sparkwell::Sound
