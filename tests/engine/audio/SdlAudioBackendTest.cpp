/*
 * Checks the backend that plays through SDL's mixer and the factory that chooses between it and
 * the null backend. SDL reads its audio driver from the environment, so tests that need a certain
 * driver set the variable before the device opens and restore it afterwards. Playback runs in real
 * time, which is why the tests sleep or poll with a deadline instead of stepping a clock. The
 * final test lets SDL's disk driver write the mixed output to a file and inspects the samples.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "engine/audio/SdlAudioBackend.h"
#include "engine/audio/Synth.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    // Only the name's pointer is kept, so the name must outlive this object, as string literals
    // do.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied into a string because setenv may invalidate the pointer getenv
        // returned.
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        // An optional without a value means the variable did not exist, so it is removed, not set
        // to empty text.
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

std::shared_ptr<AudioClip> Beep(float seconds) {
    return Synth::ToClip("beep", Synth::Tone(Waveform::Sine, 440.0f, seconds));
}

// Polls until `done` or a generous real-time deadline; the dummy driver plays in real time.
template <class Done>
bool WaitFor(Done done, AudioBackend* updated = nullptr) {
    // After 3 s the wait gives up and returns false, so a stuck voice fails the test instead of
    // hanging it.
    const Uint64 until = SDL_GetTicks64() + 3000;
    while (!done()) {
        if (SDL_GetTicks64() > until) return false;
        SDL_Delay(5);
        // The step matches the 5 ms delay. Update is called only on request, so a test can also
        // check that a voice ends without it.
        if (updated) updated->Update(0.005f);
    }
    return true;
}

int WarningCount(const LogCapture& log) {
    int n = 0;
    for (const auto& line : log.lines()) n += line.level == LogLevel::Warning;
    return n;
}

TEST(AudioBackendFactory, HeadlessGivesTheNullBackendQuietly) {
    LogCapture log;
    auto audio = CreateAudioBackend(true);
    ASSERT_NE(audio, nullptr);
    EXPECT_STREQ(audio->name(), "null");
    EXPECT_TRUE(log.lines().empty());
}

TEST(AudioBackendFactory, MissingDeviceFallsBackWithOneWarning) {
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    LogCapture log;
    auto audio = CreateAudioBackend(false);
    ASSERT_NE(audio, nullptr);
    EXPECT_STREQ(audio->name(), "null");
    EXPECT_EQ(WarningCount(log), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no sound device"));
    // The fallback still keeps time like a device.
    const int id = audio->Play(Beep(0.1f), 1.0f, false);
    EXPECT_TRUE(audio->IsPlaying(id));
    // One step of 0.2 s takes the 0.1 s clip past its end without any real waiting.
    audio->Update(0.2f);
    EXPECT_FALSE(audio->IsPlaying(id));
}

TEST(AudioBackendFactory, DummyDriverOpensTheSdlMixer) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    LogCapture log;
    auto audio = CreateAudioBackend(false);
    ASSERT_NE(audio, nullptr);
    EXPECT_STREQ(audio->name(), "sdl");
    EXPECT_EQ(WarningCount(log), 0);
}

class AudioSdlBackend : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        audio_ = SdlAudioBackend::Open(&error);
        ASSERT_NE(audio_, nullptr) << error;
    }
    // Member initializers run before SetUp, so the driver is chosen before the device opens.
    // Members are destroyed in reverse order, so the backend closes before the variable is
    // restored.
    ScopedEnv driver_{"SDL_AUDIODRIVER", "dummy"};
    std::unique_ptr<SdlAudioBackend> audio_;
};

TEST_F(AudioSdlBackend, PlaysPausesResumesAndStops) {
    // Two seconds is far longer than the 60 ms pause below, so the voice does not run out by
    // itself during that wait.
    const int id = audio_->Play(Beep(2.0f), 0.5f, false);
    ASSERT_GT(id, 0);
    EXPECT_TRUE(audio_->IsPlaying(id));
    EXPECT_EQ(audio_->Volume(id), 0.5f);
    EXPECT_EQ(audio_->VoiceCount(), 1);

    audio_->Pause(id);
    EXPECT_TRUE(audio_->IsPaused(id));
    EXPECT_FALSE(audio_->IsPlaying(id));
    const float held = audio_->PlaybackTime(id);
    SDL_Delay(60);
    EXPECT_EQ(audio_->PlaybackTime(id), held);

    audio_->Resume(id);
    EXPECT_TRUE(audio_->IsPlaying(id));
    // Playback must move beyond the held position, which shows that Resume continues the voice and
    // does not merely flag it as playing.
    EXPECT_TRUE(WaitFor([&] { return audio_->PlaybackTime(id) > held; }, audio_.get()));

    audio_->Stop(id);
    EXPECT_FALSE(audio_->IsPlaying(id));
    EXPECT_EQ(audio_->PlaybackTime(id), 0.0f);
    EXPECT_EQ(audio_->VoiceCount(), 0);
}

TEST_F(AudioSdlBackend, ConvertsStereoAndOtherRates) {
    // One second of stereo at half the default rate. It loops, so it cannot end before it is
    // checked.
    const auto stereo = std::make_shared<AudioClip>("st", 2, std::vector<int16_t>(2 * 22050, 1000), 22050);
    const int id = audio_->Play(stereo, 1.0f, true);
    ASSERT_GT(id, 0);
    EXPECT_TRUE(audio_->IsPlaying(id));
}

TEST_F(AudioSdlBackend, GrowsChannelsWhenAllAreBusy) {
    const auto clip = Beep(1.0f);
    const int before = audio_->ChannelCount();
    std::vector<int> ids;
    // Looping voices keep their channels, so the pool must more than double. With 8 channels at
    // the start this asks for 21 voices, and the Play below makes 22.
    for (int i = 0; i < before * 2 + 5; ++i) ids.push_back(audio_->Play(clip, 1.0f, true));
    // Paused voices keep their channel too.
    audio_->Pause(ids[0]);
    ids.push_back(audio_->Play(clip, 1.0f, true));
    for (int id : ids) ASSERT_GT(id, 0);
    EXPECT_GE(audio_->ChannelCount(), static_cast<int>(ids.size()));
    EXPECT_EQ(audio_->VoiceCount(), static_cast<int>(ids.size()));
    EXPECT_TRUE(audio_->IsPaused(ids[0]));
    for (std::size_t i = 1; i < ids.size(); ++i) EXPECT_TRUE(audio_->IsPlaying(ids[i])) << i;
    audio_->StopAll();
    EXPECT_EQ(audio_->VoiceCount(), 0);
}

TEST_F(AudioSdlBackend, FinishedVoiceFreesItsChannelForTheNext) {
    const auto blip = Beep(0.05f);
    const auto longer = Beep(2.0f);
    // With and without an Update between the end of one voice and the start of the next.
    for (bool update : {false, true}) {
        SCOPED_TRACE(update ? "updated" : "not updated");
        const int first = audio_->Play(blip, 1.0f, false);
        ASSERT_GT(first, 0);
        ASSERT_TRUE(WaitFor([&] { return !audio_->IsPlaying(first); }, update ? audio_.get() : nullptr));
        EXPECT_EQ(audio_->PlaybackTime(first), 0.0f);

        // The next voice gets the freed channel; the old id must not reach it.
        const int second = audio_->Play(longer, 1.0f, false);
        // These calls would stop, pause or mute the second voice if an id were tied to a channel
        // instead of to one voice.
        audio_->Stop(first);
        audio_->Pause(first);
        audio_->SetVolume(first, 0.0f);
        EXPECT_TRUE(audio_->IsPlaying(second));
        EXPECT_EQ(audio_->Volume(second), 1.0f);
        audio_->Update(0.0f);
        EXPECT_EQ(audio_->VoiceCount(), 1);
        // Frees the channel, so the next pass starts with no live voice.
        audio_->Stop(second);
    }
}

TEST_F(AudioSdlBackend, OnlyOneDeviceAtATimeAndBadClipsAreRefused) {
    std::string error;
    // The fixture already holds the device, so a second Open returns null and puts the reason in
    // the error string.
    EXPECT_EQ(SdlAudioBackend::Open(&error), nullptr);
    EXPECT_NE(error.find("already open"), std::string::npos) << error;

    LogCapture log;
    EXPECT_EQ(audio_->Play(nullptr, 1.0f, false), 0);
    EXPECT_EQ(audio_->Play(std::make_shared<AudioClip>("e", 1, std::vector<int16_t>{}), 1.0f, false), 0);
    EXPECT_EQ(WarningCount(log), 2);
}

}  // namespace
}  // namespace engine

namespace engine {

// What the device receives: SDL's disk driver writes the mixed output to a file in real time.
TEST(AudioSdlMix, VoicesTogetherNeverClipTheOutput) {
    // mkdtemp replaces the X characters in place, so this must be a writable array and not a
    // pointer to a literal.
    char tmpl[] = "/tmp/sparkwell-mix-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    const std::string file = std::string(tmpl) + "/out.raw";
    {
        // The variables are declared before the backend, so they stay set until it is destroyed.
        // The inner scope closes the device before the file is read.
        ScopedEnv driver("SDL_AUDIODRIVER", "disk");
        ScopedEnv path("SDL_DISKAUDIOFILE", file.c_str());
        std::string error;
        auto audio = SdlAudioBackend::Open(&error);
        ASSERT_NE(audio, nullptr) << error;
        // Full-scale square waves on every bus at once: far past full scale when summed plainly.
        auto loud = Synth::ToClip("loud", Synth::Tone(Waveform::Square, 110.0f, 0.4f));
        for (AudioBus bus :
             {AudioBus::Music, AudioBus::Effects, AudioBus::Effects, AudioBus::Notes, AudioBus::Notes})
            ASSERT_GT(audio->Play(loud, 1.0f, false, bus), 0);
        // Sleeps a little longer than the 0.4 s clip, so the voices have time to be written out.
        SDL_Delay(450);
    }
    std::FILE* f = std::fopen(file.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    std::vector<int16_t> pcm(1 << 20);
    // Shrinks the buffer to what was read, so unused zeros do not count as output.
    pcm.resize(std::fread(pcm.data(), sizeof(int16_t), pcm.size(), f));
    std::fclose(f);
    std::remove(file.c_str());
    std::remove(tmpl);
    ASSERT_GT(pcm.size(), 4000u);
    int clipped = 0, peak = 0;
    for (int16_t s : pcm) {
        clipped += s >= 32767 || s <= -32768;
        // Widened to int first, because 32768, the magnitude of the lowest 16-bit value, does not
        // fit in 16 bits.
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    }
    EXPECT_EQ(clipped, 0);
    // The limiter's threshold in 16-bit units, with one unit allowed for rounding.
    EXPECT_LE(peak, static_cast<int>(SoftLimiter::kThreshold * 32768) + 1);
    EXPECT_GT(peak, 16000) << "the mix is limited, not lost";
}

}  // namespace engine
