#pragma once
#include <vector>

#include "engine/audio/Synth.h"
#include "game/Sound/Chord.h"

namespace Sparkwell::Sound {

// The looping background track. Its harmony is the chord list the light-up notes follow: chord i
// sounds during the i-th of Chords().size() equal slots of the loop, so a note picked from the
// chord under the playback position is always in harmony with the music.
class BackgroundMusic {
public:
    static constexpr float kBeatSeconds = 0.5f;  // 120 beats per minute
    static constexpr int kBeatsPerChord = 8;
    static constexpr float kChordSeconds = kBeatSeconds * kBeatsPerChord;

    static const std::vector<Chord>& Chords();
    static float LengthSeconds() { return kChordSeconds * static_cast<float>(Chords().size()); }
    // Samples in the loop Render makes, known without making it.
    static std::size_t Frames();
    // Exactly LengthSeconds() long and seamless when looped; not yet limited to a peak.
    static engine::Synth::Buffer Render();
};

}  // namespace Sparkwell::Sound
