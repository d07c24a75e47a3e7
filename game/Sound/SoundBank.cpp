/*
 * Synthesises the game's notes, effects and music from tones, sweeps and noise. Recipes lists a
 * name, a generator and a volume for each clip. Build renders them all at once, while OnFirstUse
 * only finds their lengths and gives each clip a callback that renders it later. Shared keeps one
 * such bank, and PrepareInBackground works through its clips on a thread. Because a length may be
 * measured in one run and the samples made in another, a generator must return the same number of
 * samples each time.
 */
#include "game/Sound/SoundBank.h"

#include <chrono>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <thread>

#include "engine/audio/Synth.h"
#include "engine/core/Log.h"
#include "game/Sound/BackgroundMusic.h"
#include "game/Sound/MusicNames.h"
#include "game/Sound/SoundNames.h"

namespace Sparkwell::Sound {
namespace {

using engine::Envelope;
using engine::Synth;
using engine::Waveform;
using Buffer = Synth::Buffer;

// Relative loudness: notes sit above the music, the music stays in the background.
constexpr float kNoteVolume = 0.8f;
constexpr float kEffectVolume = 1.0f;
constexpr float kMusicVolume = 0.55f;

// Recipes call this last, because a layer mixed in afterwards could push the sum past the peak
// again. The buffer is taken by value so that callers can move theirs in.
Buffer Normalized(Buffer b, float peak) {
    Synth::Normalize(b, peak);
    return b;
}

// A soft mallet: the fundamental rings, the overtones fade fast, so the pitch reads clearly.
Buffer Mallet(float f, float duration, float gain = 1.0f) {
    Buffer b = Synth::Tone(Waveform::Sine, f, duration, {0.004f, 0.12f, 0.35f, duration * 0.75f}, gain);
    // The overtones at two and three times the pitch also end sooner: for a 0.9 s note they last
    // 0.495 s and 0.27 s.
    Synth::Mix(
        b, Synth::Tone(Waveform::Sine, 2.0f * f, duration * 0.55f, {0.002f, 0.08f, 0.2f, 0.3f}, 0.3f * gain));
    Synth::Mix(b, Synth::Tone(Waveform::Sine, 3.0f * f, duration * 0.3f, {0.002f, 0.05f, 0.1f, 0.15f},
                              0.12f * gain));
    return b;
}

Buffer Note(const std::string& name) { return Normalized(Mallet(Synth::NoteFrequency(name), 0.9f), 0.8f); }

// The second sweep starts at 660 Hz against 440 Hz, a ratio of 1.5, and both rise one octave in
// the same time, so the interval between them holds throughout.
Buffer PopupOpen() {
    Buffer b = Synth::Sweep(Waveform::Sine, 440.0f, 880.0f, 0.14f, {0.005f, 0.03f, 0.7f, 0.07f});
    Synth::Mix(b,
               Synth::Sweep(Waveform::Triangle, 660.0f, 1320.0f, 0.14f, {0.005f, 0.03f, 0.7f, 0.07f}, 0.3f));
    return Normalized(std::move(b), 0.6f);
}

// The sweeps of PopupOpen with their start and end frequencies swapped, so closing sounds like
// opening in reverse.
Buffer PopupClose() {
    Buffer b = Synth::Sweep(Waveform::Sine, 880.0f, 440.0f, 0.14f, {0.005f, 0.03f, 0.7f, 0.07f});
    Synth::Mix(b,
               Synth::Sweep(Waveform::Triangle, 1320.0f, 660.0f, 0.14f, {0.005f, 0.03f, 0.7f, 0.07f}, 0.3f));
    return Normalized(std::move(b), 0.6f);
}

Buffer MenuClick() {
    Buffer b = Synth::Tone(Waveform::Sine, 1400.0f, 0.035f, {0.001f, 0.01f, 0.3f, 0.02f});
    Synth::Mix(b, Synth::Noise(0.02f, 11u, {0.0005f, 0.005f, 0.2f, 0.01f}, 0.3f, 0.5f));
    return Normalized(std::move(b), 0.55f);
}

Buffer Jump() {
    const Envelope env{0.004f, 0.04f, 0.6f, 0.06f};
    Buffer b = Synth::Sweep(Waveform::Triangle, 260.0f, 620.0f, 0.14f, env);
    // The quiet square layer shares the sweep and envelope of the triangle, so it adds edge
    // without being heard as a second sound.
    Synth::Mix(b, Synth::Sweep(Waveform::Square, 260.0f, 620.0f, 0.14f, env, 0.15f));
    return Normalized(std::move(b), 0.55f);
}

Buffer JumpTwice() {
    const Envelope env{0.003f, 0.03f, 0.6f, 0.04f};
    Buffer b = Synth::Sweep(Waveform::Triangle, 380.0f, 760.0f, 0.09f, env);
    // The second sweep enters at 0.08 s, before the first one's 0.09 s are over, so no gap opens
    // between the two jumps.
    Synth::Mix(b, Synth::Sweep(Waveform::Triangle, 520.0f, 1040.0f, 0.11f, env), 0.08f);
    Synth::Mix(b, Synth::Sweep(Waveform::Square, 520.0f, 1040.0f, 0.11f, env, 0.12f), 0.08f);
    return Normalized(std::move(b), 0.55f);
}

// A spring: a fast rise, then a wobble that settles.
Buffer SpringShoes() {
    Buffer b = Synth::Sweep(Waveform::Sine, 180.0f, 900.0f, 0.12f, {0.004f, 0.02f, 0.9f, 0.01f});
    // Each row holds start frequency, end frequency and seconds. A row starts at the frequency
    // where the one before it ended, which keeps the pitch continuous.
    const float wobble[][3] = {{900.0f, 520.0f, 0.09f}, {520.0f, 760.0f, 0.09f}, {760.0f, 600.0f, 0.12f}};
    float at = 0.12f, gain = 0.9f;
    for (const auto& w : wobble) {
        Synth::Mix(b, Synth::Sweep(Waveform::Sine, w[0], w[1], w[2], {0.005f, 0.02f, 0.9f, 0.02f}, gain), at);
        // Stepping back 5 ms overlaps neighbouring pieces and hides the seam: they start at 0.12,
        // 0.205 and 0.29 s, with gains 0.9, 0.63 and 0.441.
        at += w[2] - 0.005f;
        gain *= 0.7f;
    }
    return Normalized(std::move(b), 0.6f);
}

Buffer CantJump() {
    const Envelope env{0.003f, 0.03f, 0.5f, 0.03f};
    Buffer b = Synth::Tone(Waveform::Square, 150.0f, 0.07f, env, 0.5f);
    Synth::Mix(b, Synth::Tone(Waveform::Triangle, 150.0f, 0.07f, env));
    // The first buzz ends at 0.07 s and the lower one starts at 0.09 s; the short silence makes
    // them two separate knocks.
    Synth::Mix(b, Synth::Tone(Waveform::Square, 118.0f, 0.1f, env, 0.5f), 0.09f);
    Synth::Mix(b, Synth::Tone(Waveform::Triangle, 118.0f, 0.1f, env), 0.09f);
    return Normalized(std::move(b), 0.5f);
}

Buffer Land() {
    Buffer b = Synth::Sweep(Waveform::Sine, 140.0f, 60.0f, 0.1f, {0.002f, 0.04f, 0.4f, 0.05f});
    Synth::Mix(b, Synth::Noise(0.09f, 23u, {0.001f, 0.03f, 0.3f, 0.05f}, 0.8f, 0.08f));
    return Normalized(std::move(b), 0.6f);
}

// Inharmonic partials with different decays sound like struck metal.
Buffer MetalBoots() {
    Buffer b;
    // Each row holds frequency, seconds and gain. The last envelope value follows the duration, so
    // the low partial rings longest and the high ones die away first.
    const float partials[][3] = {
        {620.0f, 0.4f, 1.0f}, {1487.0f, 0.3f, 0.6f}, {2213.0f, 0.2f, 0.45f}, {3120.0f, 0.12f, 0.3f}};
    for (const auto& p : partials)
        Synth::Mix(b, Synth::Tone(Waveform::Sine, p[0], p[1], {0.001f, 0.03f, 0.4f, p[1] * 0.7f}, p[2]));
    Synth::Mix(b, Synth::Noise(0.03f, 31u, {0.0005f, 0.01f, 0.3f, 0.015f}, 0.5f, 0.6f));
    Synth::Mix(b, Synth::Sweep(Waveform::Sine, 130.0f, 70.0f, 0.08f, {0.002f, 0.03f, 0.4f, 0.04f}, 0.8f));
    return Normalized(std::move(b), 0.65f);
}

Buffer Death() {
    const Envelope env{0.005f, 0.1f, 0.7f, 0.3f};
    Buffer b = Synth::Sweep(Waveform::Triangle, 660.0f, 110.0f, 0.7f, env);
    Synth::Mix(b, Synth::Sweep(Waveform::Square, 330.0f, 55.0f, 0.7f, env, 0.12f));
    // Starting at 0.45 s and lasting 0.25 s, the noise ends together with the 0.7 s sweeps.
    Synth::Mix(b, Synth::Noise(0.25f, 41u, {0.01f, 0.05f, 0.4f, 0.15f}, 0.15f, 0.2f), 0.45f);
    return Normalized(std::move(b), 0.7f);
}

Buffer Spawn() {
    Buffer b;
    float at = 0.0f;
    for (const char* n : {"G4", "B4", "D5", "G5"}) {
        // Notes start 0.06 s apart but last 0.3 s, so they pile up into a chord; the last one
        // starts at 0.18 s. The buffer begins empty and relies on Mix to extend it.
        Synth::Mix(b, Mallet(Synth::NoteFrequency(n), 0.3f, 0.7f), at);
        at += 0.06f;
    }
    Synth::Mix(b, Synth::Sweep(Waveform::Sine, 600.0f, 1800.0f, 0.4f, {0.05f, 0.1f, 0.5f, 0.2f}, 0.15f));
    return Normalized(std::move(b), 0.6f);
}

// A shimmering C major chord with a tremolo and a rising glint.
Buffer MagicAura() {
    const float chord[] = {Synth::NoteFrequency("C5"), Synth::NoteFrequency("E5"),
                           Synth::NoteFrequency("G5")};
    Buffer b = Synth::Chord(Waveform::Sine, chord, 0.7f, {0.08f, 0.1f, 0.7f, 0.35f}, 0.5f);
    Synth::Mix(b, Synth::Sweep(Waveform::Sine, 500.0f, 1500.0f, 0.6f, {0.05f, 0.1f, 0.5f, 0.3f}, 0.25f));
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / Synth::kSampleRate;
        // The factor swings between 0.5 and 1.0 nine times a second. It never reaches zero, so the
        // chord pulses without cutting out.
        b[i] *= static_cast<float>(0.75 + 0.25 * std::sin(2.0 * 3.141592653589793 * 9.0 * t));
    }
    return Normalized(std::move(b), 0.6f);
}

Buffer CollectStar() {
    Buffer b = Mallet(987.77f, 0.3f);               // B5
    Synth::Mix(b, Mallet(1318.51f, 0.45f), 0.07f);  // E6
    return Normalized(std::move(b), 0.65f);
}

// A rising C major fanfare that lands on a held chord.
Buffer WinnerJingle() {
    Buffer b;
    float at = 0.0f;
    for (const char* n : {"C5", "E5", "G5"}) {
        const float f = Synth::NoteFrequency(n);
        Synth::Mix(b, Synth::Tone(Waveform::Triangle, f, 0.14f, {0.005f, 0.04f, 0.7f, 0.05f}, 0.6f), at);
        Synth::Mix(b, Mallet(f, 0.2f, 0.5f), at);
        at += 0.13f;
    }
    const float chord[] = {Synth::NoteFrequency("C5"), Synth::NoteFrequency("E5"), Synth::NoteFrequency("G5"),
                           Synth::NoteFrequency("C6")};
    // After three steps of 0.13 s the held chord starts at 0.39 s, just before the last short
    // note's 0.14 s run out. The mallet and bass layers share that start.
    Synth::Mix(b, Synth::Chord(Waveform::Triangle, chord, 0.9f, {0.01f, 0.15f, 0.6f, 0.5f}, 0.3f), at);
    Synth::Mix(b, Mallet(chord[3], 0.9f, 0.6f), at);
    Synth::Mix(
        b, Synth::Tone(Waveform::Triangle, Synth::NoteFrequency("C3"), 0.9f, {0.01f, 0.2f, 0.5f, 0.5f}, 0.5f),
        at);
    return Normalized(std::move(b), 0.8f);
}

AudioData Entry(std::string name, Buffer buffer, float volume) {
    // The clip must be made first, because the next statement moves name away.
    auto clip = Synth::ToClip(name, std::move(buffer));
    return AudioData{std::move(name), std::move(clip), volume};
}

// Describes a clip without making it. make can run more than once, for sizing and again for
// rendering.
struct Recipe {
    std::string name;
    std::function<Buffer()> make;
    float volume;
    bool music = false;
    std::size_t knownFrames = 0;  // 0: measured by sizing the recipe
};

// Every clip of the bank: notes, effects, then the music.
std::vector<Recipe> Recipes() {
    std::vector<Recipe> out;
    for (const std::string& n : SoundBank::NoteNames())
        out.push_back({n, [n] { return Note(n); }, kNoteVolume});
    const std::pair<const char*, Buffer (*)()> effects[] = {
        {SoundNames::PopupOpen, PopupOpen},
        {SoundNames::PopupClose, PopupClose},
        {"MenuClick", MenuClick},
        {"Jump", Jump},
        {"JumpTwice", JumpTwice},
        {"SpringShoes", SpringShoes},
        {"CantJump", CantJump},
        {"Land", Land},
        {"MetalBoots", MetalBoots},
        {"Death", Death},
        {"Spawn", Spawn},
        {"MagicAura", MagicAura},
        {"CollectStar", CollectStar},
        {"WinnerJingle", WinnerJingle},
    };
    for (const auto& [name, make] : effects) out.push_back({name, make, kEffectVolume});
    // The loop's length is known; sizing it would cost as much memory as making it.
    out.push_back({MusicNames::BGMusic, [] { return Normalized(BackgroundMusic::Render(), 0.85f); },
                   kMusicVolume, true, BackgroundMusic::Frames()});
    return out;
}

}  // namespace

const std::vector<std::string>& SoundBank::NoteNames() {
    // Takes indices 1 to 14, as the end is exclusive. The note names must therefore keep those
    // places in SoundNames::allIds, and that list needs at least 15 entries.
    static const std::vector<std::string> names(SoundNames::allIds().begin() + 1,
                                                SoundNames::allIds().begin() + 15);
    return names;
}

SoundBank SoundBank::Build() {
    const auto begin = std::chrono::steady_clock::now();
    SoundBank bank;
    for (Recipe& r : Recipes())
        (r.music ? bank.music : bank.effects).push_back(Entry(r.name, r.make(), r.volume));
    bank.buildSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    return bank;
}

SoundBank SoundBank::OnFirstUse() {
    SoundBank bank;
    for (Recipe& r : Recipes()) {
        std::size_t frames = r.knownFrames;
        if (frames == 0) {
            // The guard has to stay in scope while make runs, as it puts the synthesis into sizing
            // mode for this block.
            Synth::SizeOnly sizing;
            frames = r.make().size();
        }
        // Name and generator are captured by copy, because the recipe list is gone after this loop
        // while the clip still holds the callback.
        auto render = [name = r.name, make = r.make] { return Synth::ToClip(name, make())->samples(); };
        auto clip =
            std::make_shared<engine::AudioClip>(r.name, 1, frames, std::move(render), Synth::kSampleRate);
        (r.music ? bank.music : bank.effects).push_back(AudioData{r.name, std::move(clip), r.volume});
    }
    return bank;
}

const SoundBank& SoundBank::Shared() {
    // A local static is initialised once, even if several threads make the first call together.
    static const SoundBank bank = OnFirstUse();
    return bank;
}

namespace {
// Joins the background synthesis before the bank's clips go away at exit.
struct Preparer {
    std::thread thread;
    ~Preparer() {
        // Destroying a std::thread that is still joinable terminates the program.
        if (thread.joinable()) thread.join();
    }
};
}  // namespace

void SoundBank::PrepareInBackground() {
    static Preparer preparer;
    // A thread stays joinable after its work is done until it is joined, so later calls return
    // here and start nothing.
    if (preparer.thread.joinable()) return;
    std::vector<std::shared_ptr<engine::AudioClip>> clips = Shared().AllClips();
    // The thread owns its own list of shared pointers, which keeps the clips alive while it works
    // on them.
    preparer.thread = std::thread([clips = std::move(clips)] {
        for (const auto& c : clips) c->Prepare();
    });
}

std::size_t SoundBank::RenderedClipCount() const {
    std::size_t n = 0;
    for (const auto& c : AllClips()) n += c->rendered() ? 1 : 0;
    return n;
}

std::vector<std::shared_ptr<engine::AudioClip>> SoundBank::AllClips() const {
    std::vector<std::shared_ptr<engine::AudioClip>> clips;
    // Effects come before music, so the background thread reaches the short clips first and the
    // long loop last.
    for (const AudioData& d : effects) clips.push_back(d.clip);
    for (const AudioData& d : music) clips.push_back(d.clip);
    return clips;
}

}  // namespace Sparkwell::Sound
