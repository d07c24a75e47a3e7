#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

enum class Waveform { Sine, Triangle, Square, Saw };

// Attack / decay / sustain / release, in seconds (sustain is a level 0..1). A sound's envelope spans its
// whole duration: the release is the last `release` seconds, so a 0.5 s tone is exactly 0.5 s long.
// When the stages do not fit they are shortened in proportion.
struct Envelope {
    float attack = 0.005f;
    float decay = 0.05f;
    float sustain = 0.8f;
    float release = 0.05f;

    // Gain at time t of a sound lasting `duration` seconds.
    float Level(float t, float duration) const;
};

// One note of a sequence. Times in seconds; velocity scales the note's amplitude.
struct SynthNote {
    float start = 0.0f;
    float duration = 0.25f;
    float frequency = 440.0f;
    float velocity = 1.0f;
    Waveform waveform = Waveform::Sine;
    Envelope envelope{};
};

// Procedural sounds. Everything renders to mono float buffers at 44100 Hz (nominal range -1..1, sums may
// exceed it) which are mixed freely and turned into a clip by ToClip. Output depends only on the
// arguments: the same call gives the same samples on the same build.
// Bad arguments (non-positive or non-finite duration, a frequency outside 0..Nyquist) log a warning and
// give an empty buffer; durations are capped at kMaxSeconds.
class Synth {
public:
    using Buffer = std::vector<float>;
    static constexpr int kSampleRate = AudioClip::kDefaultFrequency;
    static constexpr float kDefaultPeak = 0.9f;
    static constexpr float kMaxSeconds = 600.0f;

    static Buffer Tone(Waveform wave, float frequency, float duration, const Envelope& envelope = {},
                       float amplitude = 1.0f);
    // All frequencies at once, each at `amplitude`.
    static Buffer Chord(Waveform wave, std::span<const float> frequencies, float duration,
                        const Envelope& envelope = {}, float amplitude = 1.0f);
    // Glide from one frequency to another; the pitch moves evenly in octaves (exponentially in Hz).
    static Buffer Sweep(Waveform wave, float fromFrequency, float toFrequency, float duration,
                        const Envelope& envelope = {}, float amplitude = 1.0f);
    // Seeded white noise; brightness in (0, 1] is a one-pole low-pass (1 = unfiltered, small = dull thud).
    static Buffer Noise(float duration, uint32_t seed, const Envelope& envelope = {}, float amplitude = 1.0f,
                        float brightness = 1.0f);
    // Notes mixed at their start times. length 0 ends the buffer with the last note; a positive length
    // fixes it, and with wrapTail the part of a note past the end is mixed back in at the start, so the
    // buffer loops without a cut.
    static Buffer Sequence(std::span<const SynthNote> notes, float length = 0.0f, bool wrapTail = false);

    // Adds src * gain into dst at `startSeconds`, growing dst as needed.
    static void Mix(Buffer& dst, const Buffer& src, float startSeconds = 0.0f, float gain = 1.0f);
    static float Peak(const Buffer& buffer);
    // Scales so the peak is exactly `peak` (silence stays silent).
    static void Normalize(Buffer& buffer, float peak = kDefaultPeak);
    // Scales down only when the peak is above `peak`.
    static void Limit(Buffer& buffer, float peak = kDefaultPeak);
    // A mono clip, limited so that its peak stays at or below `peak` of full scale.
    static std::shared_ptr<AudioClip> ToClip(std::string name, Buffer buffer, float peak = kDefaultPeak);

    // While one lives on this thread, sounds are sized but not computed (silent buffers of the right
    // length), so a recipe's length can be known without the cost of making it.
    class SizeOnly {
    public:
        SizeOnly();
        ~SizeOnly();
        SizeOnly(const SizeOnly&) = delete;
        SizeOnly& operator=(const SizeOnly&) = delete;

    private:
        bool previous_;
    };
    static bool sizingOnly();

    // Equal temperament, A4 = 440 Hz, MIDI 69.
    static float MidiToFrequency(float midiNote);
    // "C4", "G#3", "Bb5", "C-1" (MIDI 0); the letter may be lower case. nullopt when not a note name or
    // outside MIDI 0..127.
    static std::optional<int> NoteToMidi(std::string_view name);
    // Frequency of a note name; 0 with a warning when the name is not a note.
    static float NoteFrequency(std::string_view name);
};

}  // namespace engine
