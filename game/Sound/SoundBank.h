#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "game/Sound/AudioData.h"

namespace Sparkwell::Sound {

// Every sound of the game, synthesized: the fourteen note clips, the effects the game plays by name
// and the looping background music. Peaks stay below full scale.
class SoundBank {
  public:
    // Note clips first (G3 ... G5), then the effects.
    std::vector<AudioData> effects;
    std::vector<AudioData> music;
    // Wall-clock time the synthesis took.
    double buildSeconds = 0.0;

    static SoundBank Build();
    // Built on first use and kept for the process, so every sound manager shares the same clips.
    static const SoundBank& Shared();

    // The note clip names, lowest first.
    static const std::vector<std::string>& NoteNames();
    // Effects, then music.
    std::vector<std::shared_ptr<engine::AudioClip>> AllClips() const;
};

}  // namespace Sparkwell::Sound
