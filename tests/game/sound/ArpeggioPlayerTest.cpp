/*
 * Plays keys through the arpeggio player and reads the chosen note back as the name of the effect
 * player that started. The chord comes from the position of the music, which the static slot
 * calculation turns into an index, while the note comes from a counter that outlives a change of
 * chord. The fixture's app moves the music on, so a test reaches a later chord by running seconds
 * before the next key. Plain mode, switched-off sound or music and empty tables are covered as
 * well.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "game/Sound/ArpeggioPlayer.h"
#include "game/Sound/BackgroundMusic.h"
#include "tests/game/sound/SoundTestApp.h"

namespace Sparkwell::Sound {
namespace {

TEST(ArpeggioPlayer, ChordSlotDividesTheTrackEvenly) {
    // NaN stands in for a time or a length that can't be divided; the table expects slot 0 for
    // both, and also for a zero length or no chords.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float time, length;
        int chords, slot;
    };
    // Worked case: 13 s into a 32 s track with 8 chords, each chord lasts 4 s and 13 / 4 = 3.25,
    // so the slot is 3. At 60 s of 60 s the plain division gives 2, one past the last chord, and
    // the expected slot is held at 1.
    const Case cases[] = {
        {10, 60, 2, 0},  {40, 60, 2, 1}, {29.99f, 60, 2, 0},
        {30, 60, 2, 1},  {60, 60, 2, 1},  // the very end still belongs to the last chord
        {13, 32, 8, 3},  {0, 0, 2, 0},   {5, 60, 0, 0},
        {nan, 60, 2, 0}, {5, nan, 2, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ArpeggioPlayer::ChordSlot(c.time, c.length, c.chords), c.slot)
            << c.time << " s of " << c.length << " s, " << c.chords << " chords";
}

using ArpeggioPlayerTest = SoundTestApp;

TEST_F(ArpeggioPlayerTest, ChordFollowsTheMusicAndTheCounterCarriesOver) {
    // A silent 60 s track and two chords of three and four notes.
    manager().musicData.push_back(
        {"Track60", std::make_shared<engine::AudioClip>("Track60", 1, std::vector<int16_t>(60 * 44100, 0))});
    ArpeggioPlayer& arp = *ArpeggioPlayer::Instance();
    arp.chords = {{"X", {"C4", "E4", "G4"}}, {"Y", {"A3", "C4", "E4", "A4"}}};
    SoundManager::PlayMusic("Track60");

    auto key = [&] { return Played([&] { arp.PlayKey(); }); };
    // Two chords over 60 s give 30 s each, so 10 s is inside the first.
    RunSeconds(10);
    EXPECT_EQ(key(), "C4");
    EXPECT_EQ(arp.chordIndex, 0);
    EXPECT_EQ(key(), "E4");
    EXPECT_EQ(key(), "G4");
    EXPECT_EQ(key(), "C4") << "climbs the chord and starts again";

    // Now at 40 s, in the second chord. Four keys on a three-note chord used notes 0, 1, 2, 0, so
    // the next is note 1, C4. A counter that ran on without wrapping would give 4 % 4 = 0, which
    // is A3.
    RunSeconds(30);
    EXPECT_EQ(key(), "C4") << "the second note of the second chord";
    EXPECT_EQ(arp.chordIndex, 1);
    EXPECT_EQ(key(), "E4");
    EXPECT_EQ(key(), "A4");
    EXPECT_EQ(key(), "A3");
}

TEST_F(ArpeggioPlayerTest, FollowsTheBackgroundMusicsOwnChords) {
    ArpeggioPlayer& arp = *ArpeggioPlayer::Instance();
    ASSERT_EQ(arp.chords.size(), BackgroundMusic::Chords().size());
    SoundManager::PlayMusic("BGMusic");
    // One key a slot, then a whole slot of music, so each pass meets the next chord. The note is
    // only required to belong to the chord, as its place depends on the running counter.
    for (int slot = 0; slot < static_cast<int>(arp.chords.size()); ++slot) {
        const std::string note = Played([&] { arp.PlayKey(); });
        EXPECT_EQ(arp.chordIndex, slot);
        EXPECT_EQ(arp.chords[slot].name, BackgroundMusic::Chords()[slot].name);
        const auto& notes = BackgroundMusic::Chords()[slot].notes;
        EXPECT_NE(std::find(notes.begin(), notes.end(), note), notes.end()) << note << " in slot " << slot;
        RunSeconds(BackgroundMusic::kChordSeconds);
    }
}

TEST_F(ArpeggioPlayerTest, WithSoundOffNothingPlaysButTheCounterAdvances) {
    player().soundEnabled(false);
    ArpeggioPlayer& arp = *ArpeggioPlayer::Instance();
    EXPECT_EQ(Played([&] { arp.PlayKey(); }), "");
    EXPECT_EQ(Played([&] { arp.PlayKey(); }), "");
    EXPECT_EQ(arp.noteCounter, 2);
    player().soundEnabled(true);
    // Two muted presses used up notes 0 and 1, so the first one heard is note 2.
    EXPECT_EQ(Played([&] { arp.PlayKey(); }), arp.chords[0].notes[2]);
}

TEST_F(ArpeggioPlayerTest, WithMusicOffSinceStartUpTheFirstChordIsUsed) {
    // Switched off before the music is asked for, so no track is there to give a position, and ten
    // seconds later the chord is still the first.
    player().musicEnabled(false);
    SoundManager::PlayMusic("BGMusic");
    ArpeggioPlayer& arp = *ArpeggioPlayer::Instance();
    RunSeconds(10);
    EXPECT_EQ(Played([&] { arp.PlayKey(); }), arp.chords[0].notes[0]);
    EXPECT_EQ(arp.chordIndex, 0);
}

TEST_F(ArpeggioPlayerTest, PlainModeCyclesItsNotes) {
    ArpeggioPlayer& arp = *ArpeggioPlayer::Instance();
    arp.useChords = false;
    arp.notes = {"G3", "B3"};
    std::vector<std::string> played;
    for (int i = 0; i < 3; ++i) played.push_back(Played([&] { arp.PlayKey(); }));
    EXPECT_EQ(played, (std::vector<std::string>{"G3", "B3", "G3"}));
}

TEST_F(ArpeggioPlayerTest, EmptyTablesWarnInsteadOfPlaying) {
    engine::LogCapture log;
    ArpeggioPlayer& arp = *ArpeggioPlayer::Instance();
    // Three kinds of empty are tried in turn: a chord without notes, no chords, and plain mode
    // without notes. Each press must log one warning, hence the count of 3 at the end.
    arp.chords = {{"Silent", {}}};
    EXPECT_EQ(Played([&] { arp.PlayKey(); }), "");
    arp.chords.clear();
    EXPECT_EQ(Played([&] { arp.PlayKey(); }), "");
    arp.useChords = false;
    arp.notes.clear();
    EXPECT_EQ(Played([&] { arp.PlayKey(); }), "");
    EXPECT_EQ(log.Count("ArpeggioPlayer:"), 3);
}

}  // namespace
}  // namespace Sparkwell::Sound
