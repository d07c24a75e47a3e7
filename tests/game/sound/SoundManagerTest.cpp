/*
 * Drives the sound manager through its static calls and reads the result from its effect players
 * and its single music source. An effect takes a free player, which becomes free again once the
 * clip has ended, and the pool grows only when none is left. Lookups by name and the player's
 * sound and music switches come before playback. Time passes only when a test runs frames, so
 * positions and clip ends are predictable.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/Sound/SoundManager.h"
#include "tests/game/sound/SoundTestApp.h"

namespace Sparkwell::Sound {
namespace {

using SoundManagerTest = SoundTestApp;

TEST_F(SoundManagerTest, EffectPlayersGrowWhenBusyAndAreReusedOnceDone) {
    ASSERT_NE(SoundManager::Instance(), nullptr);
    EXPECT_EQ(manager().audioSources.size(), 10u);
    EXPECT_TRUE(PlayingEffects().empty());

    // One more than the ten players there at the start, so the last call has to add one.
    for (int i = 0; i < 11; ++i) SoundManager::PlaySound("Jump");
    EXPECT_EQ(manager().audioSources.size(), 11u);
    app->RunFrames(1);
    const std::vector<std::string> elevenJumps(11, "Jump");
    // A multiset keeps the repeats, so all eleven must be playing and not just one.
    EXPECT_EQ(PlayingEffects(), std::multiset<std::string>(elevenJumps.begin(), elevenJumps.end()));

    RunSeconds(0.5);  // Jump lasts 0.14 s
    EXPECT_TRUE(PlayingEffects().empty());
    for (int i = 0; i < 11; ++i) SoundManager::PlaySound("Land");
    // The finished players are taken again; without reuse the pool would now hold 22.
    EXPECT_EQ(manager().audioSources.size(), 11u);
}

TEST_F(SoundManagerTest, NamesMatchWithoutRegardToCase) {
    EXPECT_EQ(Played([] { SoundManager::PlaySound("collectstar"); }), "CollectStar");
    EXPECT_EQ(Played([] { SoundManager::PlaySound("POPUPOPEN"); }), "PopupOpen");
    // The entry comes back with the table's own spelling, not the one asked for.
    EXPECT_EQ(manager().GetMusicData("bgmusic").clipName, "BGMusic");
}

TEST_F(SoundManagerTest, UnknownNamesWarnAndPlayNothing) {
    engine::LogCapture log;
    EXPECT_EQ(Played([] { SoundManager::PlaySound("Trumpet"); }), "");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "No clipData with name Trumpet"));
    // A failed lookup warns twice: once for the name, then for the entry without a clip that comes
    // back in its place.
    EXPECT_TRUE(log.Contains("No audioclip in clipData: "));

    SoundManager::PlayMusic("Polka");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "No musicData with name Polka"));
    EXPECT_TRUE(log.Contains("No audioclip in musicData: "));
    EXPECT_FALSE(manager().musicSource->isPlaying());

    const AudioData missing = manager().GetClipData("Trumpet");
    EXPECT_TRUE(missing.clipName.empty());
    EXPECT_FALSE(missing.clip);
    // Volume is 1 even in the empty entry, so silence comes from the missing clip.
    EXPECT_FLOAT_EQ(missing.volume, 1.0f);
}

TEST_F(SoundManagerTest, SoundAndMusicSwitchesGateEverything) {
    player().soundEnabled(false);
    player().musicEnabled(false);
    EXPECT_EQ(Played([] { SoundManager::PlaySound("Jump"); }), "");
    SoundManager::PlayMusic("BGMusic");
    // With music off the track isn't even assigned, so there is nothing to resume later; it has to
    // be asked for again, as below.
    EXPECT_FALSE(manager().musicSource->clip);

    player().soundEnabled(true);
    player().musicEnabled(true);
    EXPECT_EQ(Played([] { SoundManager::PlaySound("Jump"); }), "Jump");
    SoundManager::PlayMusic("BGMusic");
    EXPECT_TRUE(manager().musicSource->isPlaying());
}

TEST_F(SoundManagerTest, MusicLoopsPausesResumesAndStops) {
    SoundManager::PlayMusic("BGMusic");
    engine::AudioSource& music = *manager().musicSource;
    const float length = music.clip->length();
    RunSeconds(length + 1.0);
    EXPECT_TRUE(music.isPlaying()) << "the track loops";
    // One second past the end, the position has wrapped to 1 s. The tolerance of 0.05 s is three
    // frames at 60 a second.
    EXPECT_NEAR(music.time(), 1.0f, 0.05f);

    SoundManager::TogglePauseMusic(true);
    RunSeconds(2.0);
    EXPECT_FALSE(music.isPlaying());
    EXPECT_NEAR(music.time(), 1.0f, 0.05f) << "paused music holds its position";
    SoundManager::TogglePauseMusic(false);
    RunSeconds(1.0);
    EXPECT_TRUE(music.isPlaying());
    // The two paused seconds don't count: 1 s before the pause plus 1 s after it.
    EXPECT_NEAR(music.time(), 2.0f, 0.05f);

    SoundManager::PlayMusic("BGMusic");
    // The position was about 2 s, so this can't pass by carrying on. 0.02 s allows little more
    // than one frame.
    EXPECT_NEAR(music.time(), 0.0f, 0.02f) << "playing again starts from the top";
    SoundManager::StopMusic();
    EXPECT_FALSE(music.isPlaying());
}

}  // namespace
}  // namespace Sparkwell::Sound
