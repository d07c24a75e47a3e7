/*
 * Renders oscillators and noise into mono float buffers, mixes them and converts the result to a
 * 16-bit clip. Tone and Sweep check their arguments, size the buffer with FrameCount and hand
 * Oscillate a function giving the frequency per frame; Chord and Sequence are built from Tone
 * calls. Levels may pass 1 on the way, since ToClip limits the peak at the end. A per-thread flag,
 * set by SizeOnly, makes the renderers return zeroed buffers of the right length.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr double kNyquist = Synth::kSampleRate / 2.0;

// Number of frames for a duration, or 0 (with a warning) when the duration is unusable.
std::size_t FrameCount(const char* what, float duration) {
    if (!std::isfinite(duration) || duration <= 0.0f) {
        Log::Warning(std::string("Synth::") + what + ": duration must be positive, got " +
                     std::to_string(duration));
        return 0;
    }
    if (duration > Synth::kMaxSeconds) {
        Log::Warning(std::string("Synth::") + what + ": duration " + std::to_string(duration) +
                     " s capped at " + std::to_string(Synth::kMaxSeconds) + " s");
        duration = Synth::kMaxSeconds;
    }
    // 0.5 s gives 22050 frames. A positive duration under half a sample rounds to 0 without a
    // warning.
    return static_cast<std::size_t>(std::lround(static_cast<double>(duration) * Synth::kSampleRate));
}

bool CheckFrequency(const char* what, float frequency) {
    // Keeping the frequency under Nyquist keeps the phase step dt under 0.5, so the two smoothing
    // windows in PolyBlep cannot overlap.
    if (std::isfinite(frequency) && frequency > 0.0f && frequency < kNyquist) return true;
    Log::Warning(std::string("Synth::") + what + ": frequency must be between 0 and " +
                 std::to_string(static_cast<int>(kNyquist)) + " Hz, got " + std::to_string(frequency));
    return false;
}

bool CheckAmplitude(const char* what, float amplitude) {
    if (std::isfinite(amplitude)) return true;
    Log::Warning(std::string("Synth::") + what + ": amplitude is not a number");
    return false;
}

double Frac(double x) { return x - std::floor(x); }

// Smooths the step of a discontinuous waveform over one sample on either side, which removes most of
// the aliasing a naive square or saw has on high notes.
double PolyBlep(double t, double dt) {
    // t is the phase since the step and dt the phase advance per sample. The correction climbs
    // from 0 to 1 just before the wrap and from -1 to 0 just after it, so a step from -1 to 1
    // meets at 0 in the middle.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// Every waveform starts at phase 0 at (or, for the square, just after) a rising zero crossing.
double WaveSample(Waveform wave, double phase, double dt) {
    switch (wave) {
        case Waveform::Sine:
            return std::sin(kTwoPi * phase);
        case Waveform::Triangle:
            // The 0.75 shift puts the zero crossing at phase 0: phase 0 gives 0, 0.25 gives 1 and
            // 0.75 gives -1.
            return 4.0 * std::fabs(Frac(phase + 0.75) - 0.5) - 1.0;
        case Waveform::Square: {
            double v = phase < 0.5 ? 1.0 : -1.0;
            // The rising step at phase 0 adds the correction; the falling one at 0.5 subtracts it.
            return v + PolyBlep(phase, dt) - PolyBlep(Frac(phase + 0.5), dt);
        }
        case Waveform::Saw: {
            // The half-cycle shift makes phase 0 give 0 and moves the drop to phase 0.5. The drop
            // falls, so its correction is subtracted.
            double p = Frac(phase + 0.5);
            return 2.0 * p - 1.0 - PolyBlep(p, dt);
        }
    }
    return 0.0;
}

// Set and restored by Synth::SizeOnly. Being per thread, it leaves sounds rendered on other
// threads alone.
thread_local bool t_sizeOnly = false;

// Renders n frames of an oscillator whose frequency at frame i is frequencyAt(i).
template <class FrequencyAt>
Synth::Buffer Oscillate(Waveform wave, std::size_t n, const Envelope& envelope, float amplitude,
                        FrequencyAt frequencyAt) {
    Synth::Buffer out(n);
    if (t_sizeOnly) return out;
    // Taken from n rather than from the caller's duration, so the envelope ends with the buffer
    // even after rounding or capping.
    const float duration = static_cast<float>(static_cast<double>(n) / Synth::kSampleRate);
    double phase = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const double dt = frequencyAt(i) / Synth::kSampleRate;
        const float t = static_cast<float>(static_cast<double>(i) / Synth::kSampleRate);
        out[i] = static_cast<float>(WaveSample(wave, phase, dt)) * envelope.Level(t, duration) * amplitude;
        // Summing the phase step by step keeps the wave continuous when the frequency changes
        // between frames. Frac holds it in [0, 1), the range WaveSample relies on.
        phase = Frac(phase + dt);
    }
    return out;
}

// Non-negative finite seconds; anything else counts as 0.
float Seconds(float v) { return std::isfinite(v) && v > 0.0f ? v : 0.0f; }

}  // namespace

// The earlier value is kept so that nested instances work: the inner one's end leaves sizing on
// for the outer one. They must end in reverse order of creation.
Synth::SizeOnly::SizeOnly() : previous_(t_sizeOnly) { t_sizeOnly = true; }
Synth::SizeOnly::~SizeOnly() { t_sizeOnly = previous_; }
bool Synth::sizingOnly() { return t_sizeOnly; }

float Envelope::Level(float t, float duration) const {
    // The negated comparisons also catch NaN, which gives a gain of 0.
    if (!(duration > 0.0f) || !(t >= 0.0f) || t >= duration) return 0.0f;
    float a = Seconds(attack), d = Seconds(decay), r = Seconds(release);
    const float s = std::isfinite(sustain) ? std::clamp(sustain, 0.0f, 1.0f) : 0.0f;
    const float total = a + d + r;
    if (total > duration) {
        // Attack 0.2, decay 0.2 and release 0.4 in a 0.4 s sound total 0.8, so k is 0.5 and they
        // become 0.1, 0.1 and 0.2.
        const float k = duration / total;
        a *= k;
        d *= k;
        r *= k;
    }
    // Level during attack, decay and sustain. A stage of length 0 fails its x < test, so it is
    // never divided by.
    auto beforeRelease = [&](float x) {
        if (x < a) return x / a;
        x -= a;
        if (x < d) return 1.0f - (1.0f - s) * x / d;
        return s;
    };
    const float releaseStart = duration - r;
    if (t < releaseStart || r <= 0.0f) return beforeRelease(t);
    // The release fades in a straight line from the level reached at its start, so there is no
    // jump. With sustain 0.8 and release 0.05 in a 0.5 s tone, t = 0.475 gives 0.8 * 0.025 / 0.05
    // = 0.4.
    return beforeRelease(releaseStart) * (duration - t) / r;
}

Synth::Buffer Synth::Tone(Waveform wave, float frequency, float duration, const Envelope& envelope,
                          float amplitude) {
    if (!CheckFrequency("Tone", frequency) || !CheckAmplitude("Tone", amplitude)) return {};
    const std::size_t n = FrameCount("Tone", duration);
    return Oscillate(wave, n, envelope, amplitude, [frequency](std::size_t) { return double(frequency); });
}

Synth::Buffer Synth::Chord(Waveform wave, std::span<const float> frequencies, float duration,
                           const Envelope& envelope, float amplitude) {
    if (frequencies.empty()) {
        Log::Warning("Synth::Chord: no frequencies");
        return {};
    }
    // All frequencies are checked before rendering, so one bad value refuses the whole chord
    // instead of leaving a note out.
    for (float f : frequencies)
        if (!CheckFrequency("Chord", f)) return {};
    Buffer out;
    for (float f : frequencies) Mix(out, Tone(wave, f, duration, envelope, amplitude));
    return out;
}

Synth::Buffer Synth::Sweep(Waveform wave, float fromFrequency, float toFrequency, float duration,
                           const Envelope& envelope, float amplitude) {
    if (!CheckFrequency("Sweep", fromFrequency) || !CheckFrequency("Sweep", toFrequency) ||
        !CheckAmplitude("Sweep", amplitude))
        return {};
    const std::size_t n = FrameCount("Sweep", duration);
    const double ratio = static_cast<double>(toFrequency) / fromFrequency;
    // Dividing by n - 1 makes the last frame land on toFrequency; the fallback of 1 avoids
    // dividing by zero for a single frame. From 220 to 880 Hz the ratio is 4, and halfway gives
    // 220 * 4^0.5 = 440 Hz.
    const double last = n > 1 ? static_cast<double>(n - 1) : 1.0;
    return Oscillate(wave, n, envelope, amplitude, [&](std::size_t i) {
        return fromFrequency * std::pow(ratio, static_cast<double>(i) / last);
    });
}

Synth::Buffer Synth::Noise(float duration, uint32_t seed, const Envelope& envelope, float amplitude,
                           float brightness) {
    if (!CheckAmplitude("Noise", amplitude)) return {};
    // Written as a negated range so that NaN is refused too.
    if (!(brightness > 0.0f && brightness <= 1.0f)) {
        Log::Warning("Synth::Noise: brightness must be in (0, 1], got " + std::to_string(brightness));
        return {};
    }
    const std::size_t n = FrameCount("Noise", duration);
    Buffer out(n);
    if (t_sizeOnly) return out;
    // splitmix32 spreads the seed (0 included) into a non-zero xorshift state; own generator so the
    // noise is the same whatever the standard library.
    uint32_t z = seed + 0x9E3779B9u;
    z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
    z = (z ^ (z >> 13)) * 0xC2B2AE35u;
    // Xorshift turns a state of 0 into 0 again, so the lowest bit is forced on.
    uint32_t state = (z ^ (z >> 16)) | 1u;
    const float length = static_cast<float>(static_cast<double>(n) / kSampleRate);
    float filtered = 0.0f;
    for (std::size_t i = 0; i < n; ++i) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // The top 24 bits fit a float exactly and map to [-1, 1): 8388608 becomes 0.
        const float white = static_cast<float>(state >> 8) * (2.0f / 16777216.0f) - 1.0f;
        // Each step moves a fraction of the way to the new value. With brightness 0.25, a held
        // input of 1 gives 0.25, then 0.4375; with 1 the output equals the input.
        filtered += brightness * (white - filtered);
        const float t = static_cast<float>(static_cast<double>(i) / kSampleRate);
        out[i] = filtered * envelope.Level(t, length) * amplitude;
    }
    return out;
}

Synth::Buffer Synth::Sequence(std::span<const SynthNote> notes, float length, bool wrapTail) {
    Buffer out;
    std::size_t fixed = 0;
    // A length of 0 leaves fixed at 0, and Mix then grows the buffer note by note. Any other
    // value, negative and NaN included, goes through FrameCount, and an unusable one ends the call
    // with an empty buffer.
    if (length != 0.0f) {
        fixed = FrameCount("Sequence", length);
        if (fixed == 0) return {};
        out.assign(fixed, 0.0f);
    }
    for (const SynthNote& note : notes) {
        if (!std::isfinite(note.start) || note.start < 0.0f) {
            Log::Warning("Synth::Sequence: note start must be a time >= 0, got " +
                         std::to_string(note.start));
            continue;
        }
        // A note that Tone refuses comes back empty, and the remaining notes are still rendered.
        const Buffer tone = Tone(note.waveform, note.frequency, note.duration, note.envelope, note.velocity);
        if (fixed == 0) {
            Mix(out, tone, note.start);
            continue;
        }
        const std::size_t begin = static_cast<std::size_t>(std::llround(double(note.start) * kSampleRate));
        for (std::size_t i = 0; i < tone.size(); ++i) {
            std::size_t at = begin + i;
            if (at >= fixed) {
                if (!wrapTail) break;
                // The modulo folds a tail longer than the whole loop as many times as needed. In a
                // 1 s loop, a 0.5 s note starting at 0.75 s has its frame 11025 at position 44100,
                // which lands on 0.
                at %= fixed;
            }
            out[at] += tone[i];
        }
    }
    return out;
}

void Synth::Mix(Buffer& dst, const Buffer& src, float startSeconds, float gain) {
    if (!std::isfinite(startSeconds) || !std::isfinite(gain)) {
        Log::Warning("Synth::Mix: start and gain must be finite numbers");
        return;
    }
    const long long offset = std::llround(static_cast<double>(startSeconds) * kSampleRate);
    const long long end = offset + static_cast<long long>(src.size());
    // A source that ends before time 0 adds nothing. Returning here also keeps a negative end out
    // of the unsigned casts below.
    if (end <= 0) return;
    if (static_cast<std::size_t>(end) > dst.size()) dst.resize(static_cast<std::size_t>(end), 0.0f);
    // Tested after the resize, so dst still gets its full length when only sizing.
    if (t_sizeOnly) return;
    // A negative start drops the head of the source: -0.5 s skips its first 22050 samples.
    for (long long i = std::max(0LL, -offset); i < static_cast<long long>(src.size()); ++i)
        dst[static_cast<std::size_t>(offset + i)] += src[static_cast<std::size_t>(i)] * gain;
}

float Synth::Peak(const Buffer& buffer) {
    float peak = 0.0f;
    // std::max keeps the old peak when v is NaN, so NaN samples are ignored; an infinity is
    // returned as the peak.
    for (float v : buffer) peak = std::max(peak, std::fabs(v));
    return peak;
}

void Synth::Normalize(Buffer& buffer, float peak) {
    const float current = Peak(buffer);
    // Silence would divide by zero, and an infinite peak would scale the finite samples to 0.
    if (current <= 0.0f || !std::isfinite(current)) return;
    const float k = peak / current;
    for (float& v : buffer) v *= k;
}

void Synth::Limit(Buffer& buffer, float peak) {
    if (Peak(buffer) > peak) Normalize(buffer, peak);
}

std::shared_ptr<AudioClip> Synth::ToClip(std::string name, Buffer buffer, float peak) {
    if (!(peak > 0.0f && peak <= 1.0f)) {
        Log::Warning("Synth::ToClip '" + name + "': peak must be in (0, 1], using " +
                     std::to_string(kDefaultPeak));
        peak = kDefaultPeak;
    }
    Limit(buffer, peak);
    std::vector<int16_t> pcm(buffer.size());
    for (std::size_t i = 0; i < buffer.size(); ++i) {
        // Rounding after the limit keeps |sample| <= peak * 32767.
        const float v = std::isfinite(buffer[i]) ? buffer[i] : 0.0f;
        // The clamp matters when an infinity made Limit leave the buffer unscaled: the finite
        // samples may then still exceed 1.
        pcm[i] = static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
    }
    return std::make_shared<AudioClip>(std::move(name), 1, std::move(pcm), kSampleRate);
}

float Synth::MidiToFrequency(float midiNote) {
    // Twelve semitones double the frequency: note 81 is 440 * 2^(12/12) = 880 Hz.
    return 440.0f * static_cast<float>(std::exp2((static_cast<double>(midiNote) - 69.0) / 12.0));
}

std::optional<int> Synth::NoteToMidi(std::string_view name) {
    if (name.empty()) return std::nullopt;
    // Semitones above C for the letters A..G.
    static constexpr int kLetter[] = {9, 11, 0, 2, 4, 5, 7};
    const char letter = static_cast<char>(name[0] & ~0x20);  // upper case
    if (letter < 'A' || letter > 'G') return std::nullopt;
    int semitone = kLetter[letter - 'A'];
    std::size_t i = 1;
    // One accidental at most, and only a lower-case b is a flat. The semitone may leave 0..11: Cb4
    // is 5 * 12 - 1 = 59, the same as B3.
    if (i < name.size() && (name[i] == '#' || name[i] == 'b')) semitone += name[i++] == '#' ? 1 : -1;
    if (i >= name.size()) return std::nullopt;
    int octave = 0;
    const char* first = name.data() + i;
    const char* last = name.data() + name.size();
    auto [ptr, ec] = std::from_chars(first, last, octave);
    // The whole rest of the name must be the octave. Its limit of three characters also keeps the
    // multiplication below from overflowing.
    if (ec != std::errc() || ptr != last || last - first > 3) return std::nullopt;
    // A4 is (4 + 1) * 12 + 9 = 69. G9 is 127, the highest name accepted.
    const int midi = (octave + 1) * 12 + semitone;
    if (midi < 0 || midi > 127) return std::nullopt;
    return midi;
}

float Synth::NoteFrequency(std::string_view name) {
    if (auto midi = NoteToMidi(name)) return MidiToFrequency(static_cast<float>(*midi));
    Log::Warning("Synth::NoteFrequency: '" + std::string(name) + "' is not a note name");
    // Tone refuses a frequency of 0, so a misspelled note ends up as an empty buffer.
    return 0.0f;
}

}  // namespace engine
