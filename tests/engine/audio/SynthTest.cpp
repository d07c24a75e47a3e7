/*
 * Checks the synthesizer by measuring what it produces instead of comparing it with stored audio.
 * Sounds are built as float buffers, and ToClip turns them into 16-bit PCM clips, limiting the
 * loud ones. The helpers read pitch from zero crossings and loudness from the largest sample.
 * Refused arguments give an empty buffer and a warning, which a log capture lets the tests count.
 * Expected sizes follow from 44100 samples per second.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/Synth.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr double kRate = Synth::kSampleRate;

// Fundamental from the spacing of rising zero crossings (interpolated) between two times.
double MeasureFrequency(const std::vector<int16_t>& pcm, double from, double to) {
    const auto begin = static_cast<std::size_t>(from * kRate);
    // The end is clamped to the buffer, so a range running past it measures only what exists.
    const auto end = std::min(pcm.size(), static_cast<std::size_t>(to * kRate));
    double first = -1.0, last = -1.0;
    int crossings = 0;
    for (std::size_t i = begin + 1; i < end; ++i) {
        const double a = pcm[i - 1], b = pcm[i];
        // Testing for below zero and then zero or above counts each rise once, even if samples sit
        // exactly on zero. It also makes b - a positive. With a = -1000 and b = 3000 the crossing
        // lies 0.25 of a sample after a.
        if (a < 0.0 && b >= 0.0) {
            const double at = static_cast<double>(i - 1) + (-a) / (b - a);
            if (first < 0.0) first = at;
            last = at;
            ++crossings;
        }
    }
    // n crossings enclose n - 1 periods: 101 of them spread over 22050 samples give 100 * 44100 /
    // 22050 = 200 Hz. With fewer than two there is no period to measure, so the result is 0.
    if (crossings < 2) return 0.0;
    return (crossings - 1) * kRate / (last - first);
}

double MeasureFrequency(const Synth::Buffer& buffer, double from, double to) {
    // Any level change made by ToClip scales the wave without moving its zero crossings, so the
    // pitch reading holds.
    return MeasureFrequency(Synth::ToClip("m", buffer)->samples(), from, to);
}

int MaxAbs(const std::vector<int16_t>& pcm) {
    int peak = 0;
    for (int16_t s : pcm) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak;
}

TEST(AudioSynth, ToneFundamentalMatchesItsNote) {
    struct Case {
        Waveform wave;
        const char* note;
        double hz;
    };
    const Case cases[] = {
        {Waveform::Sine, "G3", 196.00},   {Waveform::Sine, "G5", 783.99}, {Waveform::Triangle, "C4", 261.63},
        {Waveform::Square, "A4", 440.00}, {Waveform::Saw, "E5", 659.26},  {Waveform::Square, "G3", 196.00},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        auto clip = Synth::ToClip(c.note, Synth::Tone(c.wave, Synth::NoteFrequency(c.note), 0.5f));
        EXPECT_EQ(clip->frames(), 22050u);
        // The window leaves out the start and end of the tone, where the envelope acts.
        // Neighbouring semitones differ by about 6%, so a 1% tolerance catches a wrong note.
        EXPECT_NEAR(MeasureFrequency(clip->samples(), 0.1, 0.4), c.hz, c.hz * 0.01);
    }
}

TEST(AudioSynth, NoteNamesMapToEqualTemperament) {
    struct Case {
        const char* name;
        int midi;
        float hz;
    };
    // The number is 12 * (octave + 1) plus the semitone above C, so C4 is 60. An accidental may
    // cross the octave line: Cb4 is 60 - 1 = 59. C-1 and G9 are the two ends of the MIDI range, 0
    // and 127.
    const Case cases[] = {
        {"A4", 69, 440.0f},     {"G3", 55, 196.00f},  {"C4", 60, 261.63f},  {"G5", 79, 783.99f},
        {"F#4", 66, 369.99f},   {"Gb4", 66, 369.99f}, {"bb2", 46, 116.54f}, {"C-1", 0, 8.18f},
        {"G9", 127, 12543.85f}, {"Cb4", 59, 246.94f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Synth::NoteToMidi(c.name), c.midi);
        EXPECT_NEAR(Synth::NoteFrequency(c.name), c.hz, 0.01f);
    }
    EXPECT_FLOAT_EQ(Synth::MidiToFrequency(81), 880.0f);

    LogCapture log;
    // Besides malformed spellings, the list has well-formed names outside the MIDI range: G10
    // would be 139 and C-2 would be -12.
    for (const char* bad : {"", "H4", "G", "G#", "G4x", "G#b4", "A 4", "G10", "C-2", "4"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(Synth::NoteToMidi(bad), std::nullopt);
        EXPECT_EQ(Synth::NoteFrequency(bad), 0.0f);
    }
    // Ten names go through two calls each, yet only ten warnings are expected in total.
    EXPECT_EQ(log.Count("is not a note name"), 10);
}

TEST(AudioSynth, ToClipLimitsLoudMixesAndLeavesQuietOnesAlone) {
    std::vector<float> chromatic;
    // All twelve semitones from C4 up to B4, sounded together to pile up a high peak.
    for (int m = 60; m < 72; ++m) chromatic.push_back(Synth::MidiToFrequency(static_cast<float>(m)));
    const Synth::Buffer dense = Synth::Chord(Waveform::Square, chromatic, 0.3f);
    ASSERT_GT(Synth::Peak(dense), 1.5f);  // far past full scale before the limiter
    const int peak = MaxAbs(Synth::ToClip("dense", dense)->samples());
    // The ceiling is 0.9 of full scale, about 29490, plus one for rounding. The lower bound shows
    // that the mix is brought down to the ceiling and not far below it.
    EXPECT_LE(peak, static_cast<int>(0.9 * 32767) + 1);
    EXPECT_GE(peak, static_cast<int>(0.89 * 32767));

    const int quiet =
        MaxAbs(Synth::ToClip("quiet", Synth::Tone(Waveform::Sine, 440, 0.2f, {}, 0.3f))->samples());
    // 0.3 of full scale is about 9830. Staying near it shows that a sound below the ceiling gets
    // no gain change.
    EXPECT_NEAR(quiet, 0.3 * 32767, 40);

    Synth::Buffer soft = Synth::Tone(Waveform::Sine, 440, 0.2f, {}, 0.1f);
    Synth::Normalize(soft, 0.5f);
    EXPECT_NEAR(Synth::Peak(soft), 0.5f, 1e-6f);
}

TEST(AudioSynth, EnvelopeRisesHoldsAndFallsToSilence) {
    // Attack, decay, sustain level and release. Over one second the level climbs to 1 at 0.1 s,
    // drops to 0.5 at 0.2 s, holds until 0.8 s and is half released, at 0.25, at 0.9 s.
    const Envelope env{0.1f, 0.1f, 0.5f, 0.2f};
    struct Point {
        float t, level;
    };
    const Point points[] = {{0.0f, 0.0f}, {0.05f, 0.5f}, {0.1f, 1.0f}, {0.15f, 0.75f}, {0.5f, 0.5f},
                            {0.8f, 0.5f}, {0.9f, 0.25f}, {1.0f, 0.0f}, {-0.1f, 0.0f},  {2.0f, 0.0f}};
    for (const Point& p : points) EXPECT_NEAR(env.Level(p.t, 1.0f), p.level, 1e-4f) << "t=" << p.t;

    // Stages longer than the sound are squeezed in proportion: a 0.2 s sound with 0.4 s of stages.
    EXPECT_NEAR(env.Level(0.05f, 0.2f), 1.0f, 1e-4f);
    // Squeezed by half, the release lasts 0.1 s, so 0.05 s before the end is its midpoint: half of
    // the 0.5 sustain level.
    EXPECT_NEAR(env.Level(0.2f - 0.05f, 0.2f), 0.25f, 1e-3f);

    // No click: every waveform starts and ends at (almost) zero.
    for (Waveform w : {Waveform::Sine, Waveform::Triangle, Waveform::Square, Waveform::Saw}) {
        const auto pcm = Synth::ToClip("t", Synth::Tone(w, 523.25f, 0.25f))->samples();
        // 200 is about 0.6% of full scale. A square wave would start at full height if the default
        // envelope did not fade it in.
        EXPECT_LT(std::abs(pcm.front()), 200);
        EXPECT_LT(std::abs(pcm.back()), 200);
    }
}

TEST(AudioSynth, NoiseIsSeededAndBrightnessDullsIt) {
    const Synth::Buffer a = Synth::Noise(0.2f, 7);
    EXPECT_EQ(a, Synth::Noise(0.2f, 7));
    EXPECT_NE(a, Synth::Noise(0.2f, 8));
    // Seed 0 must work as a seed of its own and not give the same noise as seed 1.
    EXPECT_NE(Synth::Noise(0.2f, 0), Synth::Noise(0.2f, 1));

    double sum = 0.0;
    for (float v : a) sum += v;
    // A mean near zero shows that the noise has no constant offset.
    EXPECT_NEAR(sum / static_cast<double>(a.size()), 0.0, 0.05);
    EXPECT_GT(Synth::Peak(a), 0.5f);

    auto crossings = [](const Synth::Buffer& b) {
        int n = 0;
        for (std::size_t i = 1; i < b.size(); ++i) n += (b[i - 1] < 0) != (b[i] < 0);
        return n;
    };
    // Fewer sign changes mean less high-frequency content. A brightness of 0.05 must cut them to
    // under a third.
    EXPECT_LT(crossings(Synth::Noise(0.2f, 7, {}, 1.0f, 0.05f)), crossings(a) / 3);
}

TEST(AudioSynth, SweepGlidesBetweenItsFrequencies) {
    const Synth::Buffer up = Synth::Sweep(Waveform::Sine, 200.0f, 800.0f, 1.0f);
    ASSERT_EQ(up.size(), 44100u);
    // Exponential glide: at time t the pitch is 200 * 4^t.
    EXPECT_NEAR(MeasureFrequency(up, 0.02, 0.08), 200.0 * std::pow(4.0, 0.05), 5.0);
    // The window is centred on 0.5 s, where 200 * 4^0.5 is 400. A linear glide would already be at
    // 500.
    EXPECT_NEAR(MeasureFrequency(up, 0.47, 0.53), 400.0, 8.0);
    EXPECT_NEAR(MeasureFrequency(up, 0.92, 0.98), 800.0 * std::pow(4.0, -0.05), 15.0);

    const Synth::Buffer down = Synth::Sweep(Waveform::Triangle, 800.0f, 200.0f, 1.0f);
    // The windows are centred on 0.06 s and 0.94 s, where the pitch is about 736 and 217 Hz, a
    // ratio near 3.4.
    EXPECT_GT(MeasureFrequency(down, 0.02, 0.1), 2.5 * MeasureFrequency(down, 0.9, 0.98));
}

TEST(AudioSynth, SequenceMixesNotesAtTheirStartTimes) {
    const SynthNote notes[] = {
        {0.0f, 0.5f, Synth::NoteFrequency("G3"), 1.0f, Waveform::Sine, {}},
        {0.5f, 0.5f, Synth::NoteFrequency("G5"), 0.5f, Waveform::Sine, {}},
    };
    const Synth::Buffer seq = Synth::Sequence(notes);
    // With no length given, the buffer ends with the last note: 0.5 + 0.5 = 1 s.
    ASSERT_EQ(seq.size(), 44100u);
    EXPECT_NEAR(MeasureFrequency(seq, 0.1, 0.4), 196.0, 2.0);
    EXPECT_NEAR(MeasureFrequency(seq, 0.6, 0.9), 783.99, 8.0);
    // Velocity scales the second note to half the first.
    auto peakIn = [&](double from, double to) {
        float p = 0.0f;
        for (auto i = static_cast<std::size_t>(from * kRate); i < static_cast<std::size_t>(to * kRate); ++i)
            p = std::max(p, std::fabs(seq[i]));
        return p;
    };
    EXPECT_NEAR(peakIn(0.6, 0.9) / peakIn(0.1, 0.4), 0.5f, 0.02f);

    // A fixed-length loop: a note running past the end is cut, or wraps to the start.
    const SynthNote tail[] = {{0.8f, 0.4f, 440.0f, 1.0f, Waveform::Sine, {}}};
    // The note ends at 1.2 s in a 1 s loop, so its last 0.2 s is either dropped or added to the
    // start.
    const Synth::Buffer cut = Synth::Sequence(tail, 1.0f);
    const Synth::Buffer wrapped = Synth::Sequence(tail, 1.0f, true);
    ASSERT_EQ(cut.size(), 44100u);
    ASSERT_EQ(wrapped.size(), 44100u);
    // 4410 samples are the first 0.1 s, well inside the wrapped 0.2 s and before the note itself
    // begins.
    const Synth::Buffer head(cut.begin(), cut.begin() + 4410);
    const Synth::Buffer wrappedHead(wrapped.begin(), wrapped.begin() + 4410);
    EXPECT_EQ(Synth::Peak(head), 0.0f);
    EXPECT_GT(Synth::Peak(wrappedHead), 0.5f);
    EXPECT_NEAR(MeasureFrequency(wrapped, 0.0, 0.15), 440.0, 5.0);
}

TEST(AudioSynth, BadArgumentsWarnAndGiveSilence) {
    const float nan = std::nanf("");
    // One bad frequency makes the whole chord fail; the good note is not played alone.
    const float freqs[] = {440.0f, 0.0f};
    const SynthNote badNote[] = {{-1.0f, 0.2f, 440.0f, 1.0f, Waveform::Sine, {}}};
    struct Case {
        const char* what;
        Synth::Buffer result;
    };
    // Must exist before the table below, because the warnings are logged while its entries are
    // being built.
    LogCapture log;
    const Case cases[] = {
        {"zero frequency", Synth::Tone(Waveform::Sine, 0.0f, 0.2f)},
        {"negative frequency", Synth::Tone(Waveform::Saw, -5.0f, 0.2f)},
        {"nan frequency", Synth::Tone(Waveform::Sine, nan, 0.2f)},
        {"above nyquist", Synth::Tone(Waveform::Square, 30000.0f, 0.2f)},
        {"zero duration", Synth::Tone(Waveform::Sine, 440.0f, 0.0f)},
        {"negative duration", Synth::Tone(Waveform::Sine, 440.0f, -1.0f)},
        {"nan duration", Synth::Noise(nan, 1)},
        {"nan amplitude", Synth::Tone(Waveform::Sine, 440.0f, 0.2f, {}, nan)},
        {"empty chord", Synth::Chord(Waveform::Sine, {}, 0.2f)},
        {"chord with a bad note", Synth::Chord(Waveform::Sine, freqs, 0.2f)},
        {"zero brightness", Synth::Noise(0.2f, 1, {}, 1.0f, 0.0f)},
        {"sweep to zero", Synth::Sweep(Waveform::Sine, 440.0f, 0.0f, 0.2f)},
        {"negative loop length", Synth::Sequence({}, -1.0f)},
        {"note before zero", Synth::Sequence(badNote)},
    };
    for (const Case& c : cases) EXPECT_TRUE(c.result.empty()) << c.what;
    // One warning per case, so a call that fails inside a chord or sequence must not report twice.
    EXPECT_EQ(static_cast<int>(log.lines().size()), static_cast<int>(std::size(cases)));
    for (const auto& line : log.lines()) EXPECT_EQ(line.level, LogLevel::Warning) << line.text;

    // An empty buffer still makes a valid (empty) clip.
    EXPECT_TRUE(Synth::ToClip("silence", {})->empty());
}

}  // namespace
}  // namespace engine
