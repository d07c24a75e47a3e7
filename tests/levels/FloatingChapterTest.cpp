// The floating chapter's levels are won through their floating pads: held still, the same taps
// lose, so no level of the chapter can be won as if its pads were ordinary blocks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "game/Game/GameLevelData.h"
#include "game/Game/LevelManifest.h"
#include "tests/game/play/PlaySessionFixture.h"

namespace floating_chapter {

namespace fs = std::filesystem;

// A file that can't be opened gives an empty string, not an error here; the parse or the replay
// further on has to report it.
std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace floating_chapter

class FloatingChapter : public PlaySession {
protected:
    // Each call builds a new session, so the second replay starts with nothing left over from the
    // first. The checks are EXPECT because ASSERT can't be used in a function that returns a
    // value; after a failed load the run still goes ahead.
    app::LevelSession::Outcome Play(const Sparkwell::Game::GameLevelData& data, const std::string& taps) {
        session = std::make_unique<app::LevelSession>();
        std::string error;
        EXPECT_TRUE(session->LoadData(data, "floating", error)) << error;
        EXPECT_TRUE(session->SetTaps(taps, error)) << error;
        return session->Run(60);
    }
};

TEST_F(FloatingChapter, EveryLevelLosesWithItsFloatingPadsHeldStill) {
    using floating_chapter::Slurp;
    const fs::path root = SPARKWELL_SOURCE_DIR;
    auto manifest = Sparkwell::Game::LevelManifest::Parse(Slurp(root / "resources/GameLevels/manifest.json"));
    ASSERT_TRUE(manifest) << manifest.error;
    int levels = 0;
    // The index runs over the whole manifest, not just this chapter, because file numbers follow
    // manifest position: index 4 reads Level_005.json. The tap scripts go by the entry's name
    // instead.
    for (size_t i = 0; i < manifest.manifest->levels.size(); ++i) {
        const auto& entry = manifest.manifest->levels[i];
        if (entry.chapter != "floating") continue;
        char file[32];
        std::snprintf(file, sizeof file, "Level_%03zu.json", i + 1);
        auto parsed = Sparkwell::Game::GameLevelData::TryParse(Slurp(root / "resources/GameLevels" / file));
        ASSERT_TRUE(parsed) << entry.name << ": " << parsed.error;
        // A copy, so that parsed.data keeps its floating pads for the winning replay.
        Sparkwell::Game::GameLevelData still = *parsed.data;
        int floating = 0;
        for (auto& b : still.blockData)
            if (!b.isKinematic) b.isKinematic = true, ++floating;
        // With nothing switched to kinematic, both replays would play the same level and the
        // comparison would mean nothing.
        EXPECT_GT(floating, 0) << entry.name << " has no floating block";
        for (const char* suffix : {".taps", ".stars.taps"}) {
            std::string taps = Slurp(root / "tests/levels" / (entry.name + suffix));
            taps.erase(std::remove_if(taps.begin(), taps.end(), [](char c) { return std::isspace(c); }),
                       taps.end());
            // The unchanged level first: it shows these taps replay to a win here.
            EXPECT_TRUE(Play(*parsed.data, taps).won) << entry.name << suffix;
            EXPECT_FALSE(Play(still, taps).won)
                << entry.name << suffix << " wins with its floating pads held still";
        }
        ++levels;
    }
    // Fails if no manifest entry has the chapter id, when the loop would otherwise check nothing
    // and pass.
    EXPECT_GT(levels, 0);
}
