// Every shipped level is won by its recorded tap script, and the documents pass check-levels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "app/CommandLine.h"
#include "app/Commands.h"
#include "game/Game/GameLevelData.h"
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

// The number of a file named Level_NNN<suffix> (three digits or more), or 0.
int NumberOf(const std::string& file, const std::string& suffix) {
    const std::string prefix = "Level_";
    if (file.size() < prefix.size() + 3 + suffix.size() || file.compare(0, prefix.size(), prefix) != 0 ||
        file.compare(file.size() - suffix.size(), suffix.size(), suffix) != 0)
        return 0;
    std::string digits = file.substr(prefix.size(), file.size() - prefix.size() - suffix.size());
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) return 0;
    return std::stoi(digits);
}

// Level numbers of the files named Level_NNN.json, in order.
std::vector<int> LevelNumbers() {
    std::vector<int> out;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(LevelDir(), ec))
        if (int n = NumberOf(e.path().filename().string(), ".json")) out.push_back(n);
    std::sort(out.begin(), out.end());
    return out;
}

std::string LevelName(int n) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "Level_%03d", n);
    return buf;
}

Sparkwell::Game::GameLevelData ReadLevel(int n) {
    auto parsed = Sparkwell::Game::GameLevelData::TryParse(ReadText(LevelDir() / (LevelName(n) + ".json")));
    return parsed ? *parsed.data : Sparkwell::Game::GameLevelData{};
}

struct Script {
    int level = 0;
    bool allStars = false;  // Level_NNN.stars.taps: must also collect every star
    std::string taps;
};
void PrintTo(const Script& s, std::ostream* os) { *os << LevelName(s.level) << (s.allStars ? " stars" : ""); }

std::vector<Script> Scripts() {
    std::vector<Script> out;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(ScriptDir(), ec)) {
        std::string f = e.path().filename().string();
        int stars = NumberOf(f, ".stars.taps");
        int level = stars ? stars : NumberOf(f, ".taps");
        if (!level) continue;
        std::string taps = ReadText(e.path());
        taps.erase(std::remove_if(taps.begin(), taps.end(), [](char c) { return std::isspace(c); }),
                   taps.end());
        out.push_back({level, stars != 0, taps});
    }
    std::sort(out.begin(), out.end(), [](const Script& a, const Script& b) {
        return std::tie(a.level, a.allStars) < std::tie(b.level, b.allStars);
    });
    return out;
}

}  // namespace

class LevelScripts : public PlaySession, public ::testing::WithParamInterface<Script> {};

TEST_P(LevelScripts, Wins) {
    const Script& s = GetParam();
    // Started as `sparkwell sim` starts a level: through the game manager.
    app::LevelSession::Options start;
    start.gameFlow = true;
    session.reset();
    session = std::make_unique<app::LevelSession>(start);
    std::string error;
    ASSERT_TRUE(session->LoadLevel(s.level, error)) << error;
    ASSERT_TRUE(session->SetTaps(s.taps, error)) << error;
    app::LevelSession::Outcome o = session->Run(60);
    EXPECT_TRUE(o.won) << LevelName(s.level) << " with " << s.taps << ": " << o.ToJson();
    if (s.allStars) {
        int stars = static_cast<int>(ReadLevel(s.level).starData.size());
        EXPECT_GT(stars, 0) << "a stars script for a level without stars";
        EXPECT_EQ(o.stars, stars) << LevelName(s.level) << " with " << s.taps;
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelScripts, ::testing::ValuesIn(Scripts()),
                         [](const ::testing::TestParamInfo<Script>& info) {
                             return LevelName(info.param.level) + (info.param.allStars ? "_stars" : "");
                         });

TEST_F(LevelScripts, NumberedFromOneWithAScriptEach) {
    std::vector<int> levels = LevelNumbers();
    ASSERT_FALSE(levels.empty());
    std::vector<Script> scripts = Scripts();
    auto has = [&](int level, bool allStars) {
        return std::any_of(scripts.begin(), scripts.end(),
                           [&](const Script& s) { return s.level == level && s.allStars == allStars; });
    };
    for (size_t i = 0; i < levels.size(); ++i) {
        int n = levels[i];
        EXPECT_EQ(n, static_cast<int>(i) + 1) << "a gap before " << LevelName(n);
        EXPECT_TRUE(has(n, false)) << LevelName(n) << " has no winning script";
        bool stars = !ReadLevel(n).starData.empty();
        EXPECT_EQ(has(n, true), stars)
            << LevelName(n) << (stars ? " has stars but no" : " has no stars but a") << " stars script";
    }
    for (const Script& s : scripts)
        EXPECT_TRUE(std::binary_search(levels.begin(), levels.end(), s.level))
            << "a script for the missing " << LevelName(s.level);
}

// Stars from level 5 on, and a layout that a portrait screen can show whole.
TEST_F(LevelScripts, StarsAndFraming) {
    for (int n : LevelNumbers()) {
        Sparkwell::Game::GameLevelData d = ReadLevel(n);
        size_t stars = d.starData.size();
        if (n >= 5) {
            EXPECT_TRUE(stars >= 1 && stars <= 3) << LevelName(n) << " has " << stars << " stars";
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
