/*
 * Listens to the sound bank by measuring its samples instead of comparing them with stored data.
 * Notes are checked by finding their fundamental, loudness by the peak sample, and the music by
 * the energy of the twelve pitch classes in each chord slot. The helpers at the top do the signal
 * work on raw 16-bit samples. The chord test also ties the track's length to the chord table,
 * which the arpeggio player relies on to stay in tune with the music.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/Synth.h"
#include "game/Sound/BackgroundMusic.h"
#include "game/Sound/MusicNames.h"
#include "game/Sound/SoundBank.h"
#include "game/Sound/SoundNames.h"

namespace Sparkwell::Sound {
namespace {

constexpr double kRate = engine::Synth::kSampleRate;

// Exact match, case included; null when the table has no such entry.
const AudioData* Find(const std::vector<AudioData>& table, const std::string& name) {
    for (const AudioData& d : table)
        if (d.clipName == name) return &d;
    return nullptr;
}

// Fundamental by autocorrelation over [from, to) seconds: the shortest lag whose correlation is close
// to the best one, refined between samples. A harmonic or an octave error lands far from the note.
double Fundamental(const std::vector<int16_t>& pcm, double from, double to) {
    const auto begin = static_cast<std::size_t>(from * kRate);
    const auto end = std::min(pcm.size(), static_cast<std::size_t>(to * kRate));
    // The lags cover pitches from 2000 Hz down to 60 Hz. At 44100 samples a second that is 22 to
    // 735 samples.
    const int minLag = static_cast<int>(kRate / 2000.0), maxLag = static_cast<int>(kRate / 60.0);
    // Two more than maxLag, because the peak test and the refinement read one neighbour on either
    // side, up to index maxLag + 1.
    std::vector<double> r(maxLag + 2, 0.0);
    for (int lag = minLag - 1; lag <= maxLag + 1; ++lag)
        for (std::size_t i = begin; i + lag < end; ++i) r[lag] += double(pcm[i]) * pcm[i + lag];
    const double best = *std::max_element(r.begin() + minLag, r.begin() + maxLag + 1);
    for (int lag = minLag; lag <= maxLag; ++lag) {
        // A tone also correlates well at multiples of its period: 440 Hz at 44100 samples a second
        // peaks near lag 100 and again near 200. Taking the first local peak within 10 % of the
        // best avoids reporting an octave too low.
        if (r[lag] < 0.9 * best || r[lag] < r[lag - 1] || r[lag] < r[lag + 1]) continue;
        const double a = r[lag - 1], b = r[lag], c = r[lag + 1];
        // Vertex of the parabola through the three points, as an offset from lag. With a = 8, b =
        // 10, c = 9 it is 0.5 * -1 / -3, about 0.17 samples towards the larger neighbour.
        const double shift = 0.5 * (a - c) / (a - 2.0 * b + c);
        return kRate / (lag + shift);
    }
    // No peak in range; 0 Hz is far from any note and fails the caller's comparison.
    return 0.0;
}

// Energy of one frequency over a stretch of samples (Goertzel).
double Power(const std::vector<int16_t>& pcm, std::size_t begin, std::size_t end, double frequency) {
    // The recurrence below acts as a resonator tuned to this frequency, so one pass over the
    // samples with two stored values is enough.
    const double k = 2.0 * std::cos(2.0 * 3.141592653589793 * frequency / kRate);
    double s1 = 0.0, s2 = 0.0;
    for (std::size_t i = begin; i < end; ++i) {
        const double s = pcm[i] / 32768.0 + k * s1 - s2;
        s2 = s1;
        s1 = s;
    }
    // Squared magnitude, not divided by the number of samples, so results compare only between
    // stretches of equal length.
    return s1 * s1 + s2 * s2 - k * s1 * s2;
}

TEST(SoundBank, NoteClipsSoundAtTheirPitch) {
    const SoundBank& bank = SoundBank::Shared();
    ASSERT_EQ(SoundBank::NoteNames().size(), 14u);
    for (const std::string& note : SoundBank::NoteNames()) {
        const AudioData* d = Find(bank.effects, note);
        ASSERT_NE(d, nullptr) << note;
        const double expected = engine::Synth::NoteFrequency(note);
        // The first 0.05 s is left out, so the measurement covers the note after its very start.
        const double measured = Fundamental(d->clip->samples(), 0.05, 0.2);
        // A semitone is 6 %; 0.5 % leaves no doubt about the note.
        EXPECT_NEAR(measured, expected, expected * 0.005) << note;
    }
}

TEST(SoundBank, HoldsEveryClipTheGamePlaysBelowFullScale) {
    const SoundBank& bank = SoundBank::Shared();
    // The first id is skipped and the names not taken from the id list are added by hand. Since
    // the sizes must match too, an effect added to the bank without a name here fails the test.
    std::vector<std::string> effects(SoundNames::allIds().begin() + 1, SoundNames::allIds().end());
    for (const char* n : {"MenuClick", "Jump", "JumpTwice", "SpringShoes", "CantJump", "Land", "MetalBoots",
                          "Death", "Spawn", "MagicAura", "CollectStar", "WinnerJingle"})
        effects.push_back(n);
    EXPECT_EQ(bank.effects.size(), effects.size());
    for (const std::string& name : effects) {
        const AudioData* d = Find(bank.effects, name);
        ASSERT_NE(d, nullptr) << name;
        ASSERT_TRUE(d->clip) << name;
        EXPECT_EQ(d->clip->name(), name);
        EXPECT_LT(d->clip->length(), 2.0f) << name << " is an effect and should be short";
    }
    ASSERT_NE(Find(bank.music, MusicNames::BGMusic), nullptr);

    std::set<std::string> names;
    for (const auto& clip : bank.AllClips()) {
        // insert() reports false for a name already seen. The sounds command names its files after
        // the clips, so two equal names would share one file.
        EXPECT_TRUE(names.insert(clip->name()).second) << "two clips named " << clip->name();
        int peak = 0;
        for (int16_t s : clip->samples()) peak = std::max(peak, std::abs(static_cast<int>(s)));
        EXPECT_GT(peak, 3000) << clip->name() << " is (nearly) silent";
        EXPECT_LT(peak, 32767 * 0.95) << clip->name() << " reaches full scale";
    }
}

TEST(SoundBank, MusicLoopsThroughTheArpeggioChordsInTime) {
    const AudioData* music = Find(SoundBank::Shared().music, MusicNames::BGMusic);
    ASSERT_NE(music, nullptr);
    const auto& chords = BackgroundMusic::Chords();
    ASSERT_FALSE(chords.empty());
    EXPECT_GE(music->clip->length(), 30.0f);
    // Slots are found by dividing the track evenly, so the length must be exactly the number of
    // chords times kChordSeconds.
    EXPECT_FLOAT_EQ(music->clip->length() / chords.size(), BackgroundMusic::kChordSeconds);

    // In the middle of every chord slot the strongest pitch classes are the chord's own.
    const auto& pcm = music->clip->samples();
    const char* classes[] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
    for (std::size_t i = 0; i < chords.size(); ++i) {
        const double slot = BackgroundMusic::kChordSeconds;
        // The middle half of the slot, clear of the changes at both ends. With 4 s slots, slot 1
        // would be measured from 5 s to 7 s.
        const auto begin = static_cast<std::size_t>((i + 0.25) * slot * kRate);
        const auto end = static_cast<std::size_t>((i + 0.75) * slot * kRate);
        std::vector<std::pair<double, int>> energy;
        for (int pc = 0; pc < 12; ++pc) {
            double e = 0.0;
            // Three octaves are added up, so a pitch class counts wherever in that range it is
            // played.
            for (int octave = 2; octave <= 4; ++octave)
                e += Power(pcm, begin, end,
                           engine::Synth::NoteFrequency(classes[pc] + std::to_string(octave)));
            energy.push_back({e, pc});
        }
        // Sorting through reverse iterators puts the largest energy first.
        std::sort(energy.rbegin(), energy.rend());
        std::set<int> chordClasses;
        // The remainder by 12 drops the octave and counts from C, the order of the names above: A3
        // is MIDI note 57, and 57 % 12 = 9 is "A". The chord table must hold valid note names, as
        // the result is dereferenced unchecked.
        for (const std::string& n : chords[i].notes) chordClasses.insert(*engine::Synth::NoteToMidi(n) % 12);
        for (int k = 0; k < 3; ++k)
            EXPECT_TRUE(chordClasses.count(energy[k].second))
                << "slot " << i << " (" << chords[i].name << ") sounds " << classes[energy[k].second];
    }
}

}  // namespace
}  // namespace Sparkwell::Sound
