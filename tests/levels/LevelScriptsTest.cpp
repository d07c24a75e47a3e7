// Every shipped level is won by its recorded tap scripts, and the documents and the manifest pass
// check-levels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Commands.h"
#include "engine/core/ScriptedInput.h"
#include "game/Game/GameLevelData.h"
#include "game/Game/LevelManifest.h"
#include "tests/game/play/PlaySessionFixture.h"

namespace {

namespace fs = std::filesystem;

const fs::path& LevelDir() {
    static const fs::path dir = fs::path(SPARKWELL_SOURCE_DIR) / "resources" / "GameLevels";
    return dir;
}

const fs::path& ScriptDir() {
    static const fs::path dir = fs::path(SPARKWELL_SOURCE_DIR) / "tests" / "levels";
    return dir;
}

std::string ReadText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

const Sparkwell::Game::LevelManifest& Manifest() {
    static const Sparkwell::Game::LevelManifest manifest = [] {
        auto parsed = Sparkwell::Game::LevelManifest::Parse(ReadText(LevelDir() / "manifest.json"));
        return parsed ? *parsed.manifest : Sparkwell::Game::LevelManifest{};
    }();
    return manifest;
}

// Level numbers of the manifest, in order.
std::vector<int> LevelNumbers() {
    std::vector<int> out;
    for (size_t i = 0; i < Manifest().levels.size(); ++i) out.push_back(static_cast<int>(i) + 1);
    return out;
}

std::string LevelName(int n) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "Level_%03d", n);
    const auto* entry = Manifest().At(n);
    return std::string(buf) + " " + (entry ? entry->name : "?");
}

Sparkwell::Game::GameLevelData ReadLevel(int n) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "Level_%03d.json", n);
    auto parsed = Sparkwell::Game::GameLevelData::TryParse(ReadText(LevelDir() / buf));
    return parsed ? *parsed.data : Sparkwell::Game::GameLevelData{};
}

struct Script {
    int level = 0;
    bool allStars = false;  // <name>.stars.taps: must also collect every star
    std::string taps;
};

// Scripts are named after the level's manifest name, so that a reorder never moves them.
std::vector<Script> ScriptsOf(int level) {
    std::vector<Script> out;
    const auto* entry = Manifest().At(level);
    if (!entry) return out;
    for (bool stars : {false, true}) {
        fs::path file = ScriptDir() / (entry->name + (stars ? ".stars.taps" : ".taps"));
        std::error_code ec;
        if (!fs::is_regular_file(file, ec)) continue;
        std::string taps = ReadText(file);
        taps.erase(std::remove_if(taps.begin(), taps.end(), [](char c) { return std::isspace(c); }),
                   taps.end());
        out.push_back({level, stars, taps});
    }
    return out;
}

// Levels whose routes are still being reworked into fair ones: their scripts must win, but
// the window, three-star and detour rules do not hold for them yet. Empty it, don't grow it.
bool StillBeingReworked(int level) {
    static const std::vector<std::string> names = {};
    const auto* entry = Manifest().At(level);
    return entry && std::find(names.begin(), names.end(), entry->name) != names.end();
}

// Replays run chapter by chapter, one process each: a process per script costs more in start-up
// than the replay itself.
std::vector<std::string> ChapterIds() {
    std::vector<std::string> out;
    for (const auto& c : Manifest().chapters)
        for (const auto& l : Manifest().levels)
            if (l.chapter == c.id) {
                out.push_back(c.id);
                break;
            }
    return out;
}

}  // namespace

class LevelScripts : public PlaySession, public ::testing::WithParamInterface<std::string> {
protected:
    // A script replayed as `sparkwell sim` plays it: a fresh save and the game manager's start.
    void Replay(const Script& s) {
        session.reset();
        Sparkwell::Data::GameDataBase::Unload();
        engine::PreferenceStore::Close();
        fs::path data = fs::temp_directory_path() / ("sparkwell-replay-" + std::to_string(::getpid()));
        fs::remove_all(data);
        engine::PreferenceStore::Open(data.string());
        app::LevelSession::Options start;
        start.gameFlow = true;
        session = std::make_unique<app::LevelSession>(start);
        std::string error;
        ASSERT_TRUE(session->LoadLevel(s.level, error)) << error;
        ASSERT_TRUE(session->SetTaps(s.taps, error)) << error;
        app::LevelSession::Outcome o = session->Run(60);
        EXPECT_TRUE(o.won) << LevelName(s.level) << " with " << s.taps << ": " << o.ToJson();
        int stars = static_cast<int>(ReadLevel(s.level).starData.size());
        if (s.allStars) {
            EXPECT_GT(stars, 0) << "a stars script for a level without stars";
            EXPECT_EQ(o.stars, stars) << LevelName(s.level) << " with " << s.taps;
        } else if (stars > 0 && !StillBeingReworked(s.level)) {
            // The plain script is the fastest route: taking every star must cost a detour.
            EXPECT_LT(o.stars, stars) << LevelName(s.level) << ": the fastest route takes every star";
        }
        session.reset();
        fs::remove_all(data);
    }
};

TEST_P(LevelScripts, EveryScriptOfTheChapterWins) {
    int replayed = 0;
    for (int n : LevelNumbers()) {
        if (Manifest().At(n)->chapter != GetParam()) continue;
        for (const Script& s : ScriptsOf(n)) {
            Replay(s);
            ++replayed;
        }
    }
    EXPECT_GT(replayed, 0);
}

INSTANTIATE_TEST_SUITE_P(Chapters, LevelScripts, ::testing::ValuesIn(ChapterIds()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             std::string id = info.param;
                             std::replace(id.begin(), id.end(), '-', '_');
                             return id;
                         });

TEST_F(LevelScripts, EveryLevelHasItsScripts) {
    ASSERT_FALSE(Manifest().levels.empty()) << "no readable manifest in " << LevelDir();
    for (int n : LevelNumbers()) {
        std::vector<Script> scripts = ScriptsOf(n);
        auto has = [&](bool allStars) {
            return std::any_of(scripts.begin(), scripts.end(),
                               [&](const Script& s) { return s.allStars == allStars; });
        };
        EXPECT_TRUE(has(false)) << LevelName(n) << " has no winning script";
        bool stars = !ReadLevel(n).starData.empty();
        EXPECT_EQ(has(true), stars) << LevelName(n) << (stars ? " has stars but no" : " has no stars but a")
                                    << " stars script";
    }
    // A script left behind by a renamed or dropped level.
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(ScriptDir(), ec)) {
        std::string f = e.path().filename().string();
        if (e.path().extension() != ".taps") continue;
        std::string name = f.substr(0, f.find('.'));
        EXPECT_NE(Manifest().NumberOf(name), 0) << f << " belongs to no level of the manifest";
    }
}

// The solver writes each tap with its window: the span over which that tap alone still reaches
// the same landing. A person's tap lands within about 0.05 s of the beat, so every window must be
// wide and hold its tap well inside.
TEST_F(LevelScripts, EveryTapHasAWideWindowAroundIt) {
    constexpr double kNarrowest = 0.15, kHand = 0.05;
    int checked = 0;
    for (int n : LevelNumbers()) {
        if (StillBeingReworked(n)) continue;
        for (const Script& s : ScriptsOf(n)) {
            std::string name = LevelName(n) + (s.allStars ? " stars" : "");
            std::vector<std::pair<char, double>> taps;
            std::vector<std::pair<double, double>> windows;
            ASSERT_EQ(engine::ScriptedInput::ParseTaps(s.taps, taps, &windows), "") << name;
            for (size_t i = 0; i < taps.size(); ++i) {
                double t = taps[i].second, earliest = windows[i].first, latest = windows[i].second;
                std::string tap = name + " tap " + std::to_string(i + 1);
                EXPECT_GE(latest - earliest, kNarrowest - 1e-9) << tap << ": window too narrow or missing";
                EXPECT_GE(t - earliest, kHand - 1e-9) << tap << " sits at the start of its window";
                EXPECT_GE(latest - t, kHand - 1e-9) << tap << " sits at the end of its window";
                if (i > 0) {
                    EXPECT_GT(t, taps[i - 1].second) << tap << " is out of order";
                }
            }
            ++checked;
        }
    }
    EXPECT_GT(checked, 0);
}

// Three stars from level 5 on, and a layout that a portrait screen can show whole.
TEST_F(LevelScripts, StarsAndFraming) {
    for (int n : LevelNumbers()) {
        Sparkwell::Game::GameLevelData d = ReadLevel(n);
        size_t stars = d.starData.size();
        if (n >= 5 && !StillBeingReworked(n)) {
            EXPECT_EQ(stars, 3u) << LevelName(n) << " has " << stars << " stars";
        }
        float lo[2] = {d.player.x, d.player.y}, hi[2] = {d.player.x, d.player.y};
        auto take = [&](engine::Vector2 c, float hx, float hy) {
            lo[0] = std::min(lo[0], c.x - hx), hi[0] = std::max(hi[0], c.x + hx);
            lo[1] = std::min(lo[1], c.y - hy), hi[1] = std::max(hi[1], c.y + hy);
        };
        for (const auto& b : d.blockData) {
            if (b.useMove || b.usePivotRotation) continue;  // where they go is part of the play
            bool turned = b.useRotation || b.rotation.ZDegrees() != 0;
            if (b.shape == Sparkwell::Game::ShapeType::Box && !turned) {
                take(b.position, 0.5f * b.boxSize.x, 0.5f * b.boxSize.y);
                continue;
            }
            float r =
                b.shape == Sparkwell::Game::ShapeType::Circle ? b.circleRadius : 0.5f * b.boxSize.magnitude();
            for (const auto& p : b.polygonPoints) r = std::max(r, p.magnitude());
            take(b.position, r, r);
        }
        for (const auto& w : d.wallData) take(w.position, 0.5f * w.size.x, 0.5f * w.size.y);
        for (const auto& s : d.starData) take(s, 0.5f, 0.5f);
        EXPECT_LE(hi[0] - lo[0], 20.5f) << LevelName(n) << " is too wide";
        EXPECT_LE(hi[1] - lo[1], 36.5f) << LevelName(n) << " is too tall";
    }
}

TEST_F(LevelScripts, CheckLevelsPassesOnTheLevelFolder) {
    app::CommandLine cl;
    cl.command = "check-levels";
    cl.paths = {LevelDir().string()};
    testing::internal::CaptureStdout();
    int code = app::RunCheckLevels(cl);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(code, 0) << out;
    EXPECT_NE(out.find(std::to_string(LevelNumbers().size()) + " passed, 0 failed"), std::string::npos)
        << out;
}
