/*
 * Plays clips through audio source components while an App runs frames of 1/60 s, so elapsed time
 * is known exactly from the frame count. Play starts a voice on the audio system's backend, and
 * the source then reports whether it is playing and where it is in the clip. Two tests install the
 * audio system themselves, while the last relies on one being created on demand.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/Synth.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {
std::shared_ptr<AudioClip> Beep(float seconds) {
    return Synth::ToClip("Beep", Synth::Tone(Waveform::Sine, 440, seconds));
}

// The caller gets a plain pointer and does not delete it. A null clip is accepted, which the
// missing-clip test uses.
AudioSource* MakeSource(std::shared_ptr<AudioClip> clip) {
    auto* src = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    src->clip = std::move(clip);
    return src;
}
}  // namespace

TEST(AudioSource, HalfSecondClipPlaysForHalfASecondOfGameTime) {
    App app;
    app.AddSystem(std::make_unique<AudioSystem>(true));
    AudioSource* src = MakeSource(Beep(0.5f));
    src->Play();
    // 29 frames are 0.483 s, just short of the end. The 30th reaches 0.5 s, which ends the voice
    // and puts the time back to 0.
    app.RunFrames(29);
    EXPECT_TRUE(src->isPlaying());
    EXPECT_NEAR(src->time(), 29 / 60.0f, 1e-4f);
    app.RunFrames(1);
    EXPECT_FALSE(src->isPlaying());
    EXPECT_FLOAT_EQ(src->time(), 0);
}

TEST(AudioSource, PauseLoopMuteAndPitch) {
    App app;
    auto* sys = app.AddSystem(std::make_unique<AudioSystem>(std::make_unique<NullAudioBackend>()));
    AudioSource* src = MakeSource(Beep(0.5f));
    src->Play();
    app.RunFrames(15);
    src->Pause();
    EXPECT_FALSE(src->isPlaying());
    app.RunFrames(60);
    EXPECT_NEAR(src->time(), 0.25f, 1e-4f) << "paused time holds";
    src->UnPause();
    app.RunFrames(15);
    EXPECT_FALSE(src->isPlaying());

    src->loop = true;
    src->SetVolume(0.8f);
    src->SetMute(true);
    src->Play();
    // 80 frames are 1.333 s, and taking off two whole loops of 0.5 s leaves 0.333 s.
    app.RunFrames(80);
    EXPECT_TRUE(src->isPlaying()) << "a loop outlives its clip";
    EXPECT_NEAR(src->time(), 1.0f / 3, 1e-3f);  // 4/3 s into a 0.5 s loop
    EXPECT_EQ(sys->backend().VoiceCount(), 1) << "Play restarts the one voice";
    src->SetMute(false);
    src->Stop();
    EXPECT_EQ(sys->backend().VoiceCount(), 0);

    src->loop = false;
    src->pitch = 2;
    src->Play();
    // 12 frames are 0.2 s, which at pitch 2 covers 0.4 s of the clip. Three more frames bring it
    // to 0.5 s, the end.
    app.RunFrames(12);
    EXPECT_TRUE(src->isPlaying());
    EXPECT_NEAR(src->time(), 0.4f, 1e-3f) << "time is measured in the original clip";
    app.RunFrames(3);
    EXPECT_FALSE(src->isPlaying()) << "twice the pitch ends after half the time";
}

TEST(AudioSource, LifecycleAndMissingClips) {
    App app;
    LogCapture log;
    AudioSource* none = MakeSource(nullptr);
    none->Play();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no clip"));
    EXPECT_FALSE(none->isPlaying());
    ASSERT_NE(AudioSystem::Find(), nullptr) << "made on demand";

    GameObject* go = GameObject::Create("Ambience");
    // The object is inactive while the component is added, so the clip can be set before
    // activation starts playback.
    go->SetActive(false);
    auto* src = go->AddComponent<AudioSource>();
    src->clip = Beep(1);
    go->SetActive(true);
    EXPECT_TRUE(src->isPlaying()) << "playOnAwake";
    // Deactivation ends the voice instead of pausing it, so the later activation plays from the
    // start again.
    go->SetActive(false);
    EXPECT_FALSE(src->isPlaying());
    EXPECT_EQ(AudioSystem::Find()->backend().VoiceCount(), 0);

    Time::SetTimeScale(0);
    go->SetActive(true);
    app.RunFrames(30);
    EXPECT_NEAR(src->time(), 0.5f, 1e-3f) << "sound runs on real time";
}
