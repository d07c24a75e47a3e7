/*
 * Checks that a sound bank which makes its clips on first use is equal to one built up front, and
 * that a level can be played without making any clip. A lazy clip knows its name and frame count
 * from the start, and reading its samples is what renders it. The second test plays a level with
 * taps and then looks through the sound manager's tables for rendered clips.
 */
#include <gtest/gtest.h>

#include "app/LevelSession.h"
#include "engine/audio/AudioSystem.h"
#include "game/Sound/SoundBank.h"
#include "game/Sound/SoundManager.h"

namespace Sparkwell::Sound {
namespace {

std::vector<std::shared_ptr<engine::AudioClip>> ClipsOf(const SoundBank& bank) { return bank.AllClips(); }

TEST(SoundBankOnFirstUse, ClipsKnowTheirLengthUnmadeAndAreMadeAsBuilt) {
    const SoundBank built = SoundBank::Build();
    const SoundBank lazy = SoundBank::OnFirstUse();
    const auto a = ClipsOf(built), b = ClipsOf(lazy);
    ASSERT_EQ(a.size(), b.size());
    EXPECT_EQ(lazy.RenderedClipCount(), 0u);
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(b[i]->name(), a[i]->name());
        EXPECT_EQ(b[i]->frames(), a[i]->frames()) << a[i]->name();
        // Must stand between the two reads: frames() may not render the clip, while samples() on
        // the next line does.
        EXPECT_FALSE(b[i]->rendered()) << "knowing the length made " << a[i]->name();
        EXPECT_EQ(b[i]->samples(), a[i]->samples()) << a[i]->name();
        EXPECT_TRUE(b[i]->rendered());
    }
    EXPECT_EQ(lazy.RenderedClipCount(), a.size());
}

TEST(SoundBankOnFirstUse, AHeadlessLevelPlaysItsSoundsWithoutMakingAnyClip) {
    // The shared bank lives as long as the process, so clips rendered by an earlier test would
    // make the final check fail.
    if (SoundBank::Shared().RenderedClipCount() > 0)
        GTEST_SKIP() << "an earlier test in this process made clips";
    app::LevelSession::Options options;
    options.gameFlow = true;
    app::LevelSession session(options);
    std::string error;
    ASSERT_TRUE(session.LoadLevel(3, error)) << error;
    for (double t : {0.2, 1.0, 1.6, 2.2}) session.AddTap('R', t);
    int mostVoices = 0;
    for (int i = 0; i < 180; ++i) {
        session.Step(1);
        // The highest count is kept because sounds end, and the last step alone might find no
        // voice playing.
        mostVoices = std::max(mostVoices, engine::AudioSystem::Ensure()->backend().VoiceCount());
    }
    EXPECT_GT(mostVoices, 0) << "the level played no sound at all";
    SoundManager* manager = SoundManager::Instance();
    ASSERT_NE(manager, nullptr);
    ASSERT_FALSE(manager->clipData.empty());
    // An entry without a clip passes, as it has nothing to render.
    for (const auto* table : {&manager->clipData, &manager->musicData})
        for (const AudioData& d : *table)
            EXPECT_FALSE(d.clip && d.clip->rendered()) << d.clipName << " was made";
}

}  // namespace
}  // namespace Sparkwell::Sound
