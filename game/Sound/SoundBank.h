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

    // Every clip made now.
    static SoundBank Build();
    // The same clips, each made on its first use (its length is known before), so a run that plays
    // no sound (the null mixer only keeps time) never makes them.
    static SoundBank OnFirstUse();
    // OnFirstUse, kept for the process, so every sound manager shares the same clips.
    static const SoundBank& Shared();
    // Makes the shared clips on a background thread (a run with a sound device calls it at start-up,
    // so no clip is made mid-game); the process joins it at exit.
    static void PrepareInBackground();
    // Clips whose samples have been made.
    std::size_t RenderedClipCount() const;

    // The note clip names, lowest first.
    static const std::vector<std::string>& NoteNames();
    // Effects, then music.
    std::vector<std::shared_ptr<engine::AudioClip>> AllClips() const;
};

}  // namespace Sparkwell::Sound
