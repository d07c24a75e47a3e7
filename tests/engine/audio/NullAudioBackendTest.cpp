/*
 * Checks the backend that keeps playback time without a device. Play returns a positive id for a
 * new voice, or 0 when it refuses the clip, and Update moves the voice forward by the seconds it
 * is given. A voice that does not loop is dropped once it reaches the clip's length. Ids that name
 * no live voice are ignored by commands and read as zero or false by queries. Since no clock is
 * involved, positions are simply the sum of the steps.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Samples are frames times channels, so mono and stereo clips last equally long. For 0.5 s that is
// 22050 frames, and rounding keeps an inexact product from losing one.
std::shared_ptr<AudioClip> SilentClip(double seconds, int channels = 1) {
    const auto frames = static_cast<std::size_t>(std::lround(seconds * AudioClip::kDefaultFrequency));
    return std::make_shared<AudioClip>("clip", channels, std::vector<int16_t>(frames * channels));
}

TEST(AudioNullBackend, ClipPlaysForItsLengthThenStops) {
    for (int channels : {1, 2}) {
        NullAudioBackend audio;
        const int id = audio.Play(SilentClip(0.5, channels), 1.0f, false);
        ASSERT_GT(id, 0);
        EXPECT_TRUE(audio.IsPlaying(id));
        double advanced = 0.0;
        const float frame = 1.0f / 60.0f;
        // Runs 29 of the 30 frames in half a second. The 1e-4 margin keeps rounding in the sum
        // from letting the loop take the frame that ends the clip.
        while (advanced + frame < 0.5 - 1e-4) {
            audio.Update(frame);
            advanced += frame;
            ASSERT_TRUE(audio.IsPlaying(id)) << "after " << advanced << " s";
            EXPECT_NEAR(audio.PlaybackTime(id), advanced, 1e-4);
        }
        audio.Update(frame);
        // The second step covers the case where rounding leaves the first a hair short of the end.
        audio.Update(frame);
        EXPECT_FALSE(audio.IsPlaying(id));
        EXPECT_EQ(audio.PlaybackTime(id), 0.0f);
        EXPECT_EQ(audio.VoiceCount(), 0);
    }
}

TEST(AudioNullBackend, EndsExactlyAtTheClipLength) {
    NullAudioBackend audio;
    const int id = audio.Play(SilentClip(0.5), 1.0f, false);
    audio.Update(0.25f);
    audio.Update(0.2499f);
    EXPECT_TRUE(audio.IsPlaying(id));
    // 0.25 + 0.2499 leaves 0.0001 s, so this step lands on the length itself. Reaching it is
    // enough to finish; no overshoot is needed.
    audio.Update(0.0001f);
    EXPECT_FALSE(audio.IsPlaying(id));
}

TEST(AudioNullBackend, LoopingWrapsPlaybackTime) {
    NullAudioBackend audio;
    const int id = audio.Play(SilentClip(0.5), 1.0f, true);
    // 1.2 s in a 0.5 s loop is two full passes plus 0.2 s.
    for (int i = 0; i < 12; ++i) audio.Update(0.1f);
    EXPECT_TRUE(audio.IsPlaying(id));
    EXPECT_NEAR(audio.PlaybackTime(id), 0.2f, 1e-4f);
    // One frame longer than several loops still lands inside the clip.
    audio.Update(1.9f);
    // 0.2 + 1.9 is 2.1 s, or four passes plus 0.1 s, so wrapping must take off more than one
    // length per step.
    EXPECT_TRUE(audio.IsPlaying(id));
    EXPECT_NEAR(audio.PlaybackTime(id), 0.1f, 1e-4f);
}

TEST(AudioNullBackend, PauseHoldsTimeUntilResumed) {
    NullAudioBackend audio;
    const int id = audio.Play(SilentClip(0.5), 1.0f, false);
    audio.Update(0.2f);
    audio.Pause(id);
    EXPECT_FALSE(audio.IsPlaying(id));
    EXPECT_TRUE(audio.IsPaused(id));
    // This step is longer than the whole clip, so the voice would end here if paused time counted.
    audio.Update(1.0f);
    EXPECT_TRUE(audio.IsPaused(id));
    EXPECT_NEAR(audio.PlaybackTime(id), 0.2f, 1e-6f);
    EXPECT_EQ(audio.VoiceCount(), 1);

    audio.Resume(id);
    EXPECT_TRUE(audio.IsPlaying(id));
    audio.Update(0.2f);
    EXPECT_NEAR(audio.PlaybackTime(id), 0.4f, 1e-6f);
    // 0.4 + 0.2 passes the end. A finished voice is neither playing nor paused.
    audio.Update(0.2f);
    EXPECT_FALSE(audio.IsPlaying(id));
    EXPECT_FALSE(audio.IsPaused(id));
}

TEST(AudioNullBackend, StopAndStaleIdsTouchOnlyTheirOwnVoice) {
    NullAudioBackend audio;
    const auto clip = SilentClip(0.5);
    const int a = audio.Play(clip, 1.0f, true);
    const int b = audio.Play(clip, 1.0f, true);
    EXPECT_NE(a, b);
    audio.Stop(a);
    EXPECT_FALSE(audio.IsPlaying(a));
    EXPECT_TRUE(audio.IsPlaying(b));

    // A stopped id is never handed out again, and calls with it (or with nonsense) change nothing.
    const int c = audio.Play(clip, 1.0f, false);
    EXPECT_NE(c, a);
    for (int stale : {a, 0, -1, 9999}) {
        audio.Stop(stale);
        audio.Pause(stale);
        audio.Resume(stale);
        audio.SetVolume(stale, 0.3f);
        EXPECT_FALSE(audio.IsPlaying(stale));
        EXPECT_FALSE(audio.IsPaused(stale));
        EXPECT_EQ(audio.PlaybackTime(stale), 0.0f);
        EXPECT_EQ(audio.Volume(stale), 0.0f);
    }
    EXPECT_TRUE(audio.IsPlaying(b));
    EXPECT_TRUE(audio.IsPlaying(c));
    // The stale calls set 0.3, so a volume still at 1 shows that none of them reached this voice.
    EXPECT_EQ(audio.Volume(b), 1.0f);
    EXPECT_EQ(audio.VoiceCount(), 2);
    audio.StopAll();
    EXPECT_EQ(audio.VoiceCount(), 0);
}

TEST(AudioNullBackend, RejectsMissingClipsAndOddValues) {
    NullAudioBackend audio;
    LogCapture log;
    EXPECT_EQ(audio.Play(nullptr, 1.0f, false), 0);
    EXPECT_EQ(audio.Play(std::make_shared<AudioClip>("nothing", 1, std::vector<int16_t>{}), 1.0f, false), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "null clip"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "empty clip 'nothing'"));
    EXPECT_EQ(audio.VoiceCount(), 0);

    const int id = audio.Play(SilentClip(0.5), 0.5f, false);
    EXPECT_EQ(audio.Volume(id), 0.5f);
    struct Case {
        float set, expected;
    };
    // Volume is clamped to the range 0 to 1, and NaN becomes 0.
    for (Case c : {Case{2.0f, 1.0f}, Case{-1.0f, 0.0f}, Case{std::nanf(""), 0.0f}, Case{0.25f, 0.25f}}) {
        audio.SetVolume(id, c.set);
        EXPECT_EQ(audio.Volume(id), c.expected) << c.set;
    }

    // Time only moves forwards.
    audio.Update(0.1f);
    // Such steps are dropped whole. An infinite one would otherwise end the voice, and NaN would
    // spoil its position for good.
    for (float dt : {-1.0f, std::nanf(""), INFINITY}) audio.Update(dt);
    EXPECT_NEAR(audio.PlaybackTime(id), 0.1f, 1e-6f);
    EXPECT_TRUE(audio.IsPlaying(id));
}

}  // namespace
}  // namespace engine
