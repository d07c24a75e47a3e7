#include "game/Sound/BackgroundMusic.h"

#include <map>
#include <string>
#include <tuple>

namespace Sparkwell::Sound {
namespace {

using engine::Envelope;
using engine::Synth;
using engine::Waveform;

// Root of a chord name such as "Am" or "F#", in the bass octave.
float BassRoot(const std::string& chordName) {
    std::string root = chordName.substr(0, 1);
    if (chordName.size() > 1 && (chordName[1] == '#' || chordName[1] == 'b')) root += chordName[1];
    return Synth::NoteFrequency(root + "2");
}

// Mixes notes into a loop of fixed length, wrapping what rings past the end back to the start. The
// track repeats the same few tones many times, so each distinct tone is rendered once.
class LoopMixer {
public:
    explicit LoopMixer(float seconds) : out_(static_cast<std::size_t>(seconds * Synth::kSampleRate + 0.5f)) {}

    void Add(float start, float duration, float frequency, float velocity, const Envelope& envelope) {
        const Key key{frequency,      duration,         velocity,        envelope.attack,
                      envelope.decay, envelope.sustain, envelope.release};
        auto it = tones_.find(key);
        if (it == tones_.end())
            it = tones_.emplace(key, Synth::Tone(Waveform::Triangle, frequency, duration, envelope, velocity))
                     .first;
        Add(start, it->second);
    }
    void Add(float start, const Synth::Buffer& sound, float gain = 1.0f) {
        if (out_.empty()) return;
        std::size_t at = static_cast<std::size_t>(start * Synth::kSampleRate + 0.5f) % out_.size();
        for (float v : sound) {
            out_[at] += v * gain;
            if (++at == out_.size()) at = 0;
        }
    }
    Synth::Buffer Take() { return std::move(out_); }

private:
    using Key = std::tuple<float, float, float, float, float, float, float>;
    Synth::Buffer out_;
    std::map<Key, Synth::Buffer> tones_;
};

}  // namespace

const std::vector<Chord>& BackgroundMusic::Chords() {
    // I-vi-IV-V, then I-iii-ii-V so the last bar leads back into the first. Notes rise from the
    // lowest chord tone among the fourteen note clips, so an arpeggio climbs.
    static const std::vector<Chord> chords = {
        {"C", {"C4", "E4", "G4", "C5", "E5", "G5"}}, {"Am", {"A3", "C4", "E4", "A4", "C5", "E5"}},
        {"F", {"A3", "C4", "F4", "A4", "C5"}},       {"G", {"G3", "B3", "D4", "G4", "B4", "D5", "G5"}},
        {"C", {"C4", "E4", "G4", "C5", "E5", "G5"}}, {"Em", {"G3", "B3", "E4", "G4", "B4", "E5"}},
        {"Dm", {"A3", "D4", "F4", "A4", "D5"}},      {"G", {"G3", "B3", "D4", "G4", "B4", "D5", "G5"}},
    };
    return chords;
}

std::size_t BackgroundMusic::Frames() {
    return static_cast<std::size_t>(LengthSeconds() * Synth::kSampleRate + 0.5f);
}

Synth::Buffer BackgroundMusic::Render() {
    const Envelope pad{0.5f, 0.5f, 0.7f, 0.9f};
    const Envelope stab{0.005f, 0.08f, 0.3f, 0.1f};
    const Envelope bass{0.01f, 0.2f, 0.6f, 0.15f};
    const float beat = kBeatSeconds;

    LoopMixer mix(LengthSeconds());
    const auto& chords = Chords();
    for (std::size_t i = 0; i < chords.size(); ++i) {
        const Chord& chord = chords[i];
        const float start = kChordSeconds * static_cast<float>(i);
        // The pad is the chord's three lowest tones an octave down; it rings a little into the next
        // slot while it fades, which the loop wraps back to the start.
        for (std::size_t k = 0; k < 3 && k < chord.notes.size(); ++k) {
            const float f = Synth::NoteFrequency(chord.notes[k]);
            mix.Add(start, kChordSeconds + 0.4f, f * 0.5f, 0.16f, pad);
            for (int b = 1; b < kBeatsPerChord; b += 2) mix.Add(start + b * beat, 0.25f, f, 0.1f, stab);
        }
        const float root = BassRoot(chord.name);
        const float fifth = root * 1.4983071f;  // seven semitones
        mix.Add(start, 1.4f, root, 0.4f, bass);
        mix.Add(start + 3 * beat, 0.45f, root, 0.3f, bass);
        mix.Add(start + 4 * beat, 1.4f, fifth, 0.35f, bass);
        mix.Add(start + 7 * beat, 0.45f, root, 0.3f, bass);
    }
    const Synth::Buffer kick =
        Synth::Sweep(Waveform::Sine, 120.0f, 45.0f, 0.18f, {0.002f, 0.1f, 0.3f, 0.08f});
    const Synth::Buffer hat = Synth::Noise(0.05f, 7u, {0.001f, 0.02f, 0.2f, 0.02f}, 1.0f, 0.7f);
    const int beats = kBeatsPerChord * static_cast<int>(chords.size());
    for (int b = 0; b < beats; ++b) {
        const float t = b * beat;
        if (b % 2 == 0) mix.Add(t, kick, 0.45f);
        mix.Add(t + beat * 0.5f, hat, 0.05f);
    }
    return mix.Take();
}

}  // namespace Sparkwell::Sound
