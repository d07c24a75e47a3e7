// Two game sessions in one process: each has its own engine and game state, so interleaving their
// frames and destroying them in either order leaves each with the outcome it has alone.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "app/LevelSession.h"
#include "engine/core/App.h"
#include "engine/core/Time.h"
#include "engine/render/RenderSystem.h"
#include "game/Data/GameDataBase.h"
#include "game/Data/GameManager.h"
#include "game/Game/LevelManifest.h"

namespace {

struct Played {
    int level;
    std::string taps;
};

std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The recorded winning script of a shipped level (named after the level in the manifest).
std::string ScriptOf(int level) {
    const std::filesystem::path root(SPARKWELL_SOURCE_DIR);
    auto manifest =
        Sparkwell::Game::LevelManifest::Parse(ReadAll(root / "resources" / "GameLevels" / "manifest.json"));
    const auto* entry = manifest ? manifest.manifest->At(level) : nullptr;
    if (!entry) return "";
    std::string taps = ReadAll(root / "tests" / "levels" / (entry->name + ".taps"));
    std::erase_if(taps, [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
    return taps;
}

std::unique_ptr<app::LevelSession> Start(const Played& p) {
    app::LevelSession::Options o;
    o.gameFlow = true;
    auto s = std::make_unique<app::LevelSession>(o);
    std::string error;
    EXPECT_TRUE(s->LoadLevel(p.level, error)) << error;
    EXPECT_TRUE(s->SetTaps(p.taps, error)) << error;
    return s;
}

// The session's last screen-space draw list (its menus, HUD and popups) in a comparable form.
std::string ScreenDrawn(app::LevelSession& s) {
    engine::App::Scope in(s.app());
    const engine::DrawList& list = engine::RenderSystem::Ensure()->screenList();
    std::ostringstream points;
    for (const engine::Vertex& v : list.vertices()) points << v.position.x << "," << v.position.y << ";";
    return std::to_string(list.commands().size()) + " commands, " + std::to_string(list.vertices().size()) +
           " vertices, #" + std::to_string(std::hash<std::string>{}(points.str()));
}

void BuildScreenLists(app::LevelSession& s) {
    engine::App::Scope in(s.app());
    engine::RenderSystem::Ensure()->buildListsWithoutPixels = true;
}

bool Over(app::LevelSession& s) {
    app::LevelSession::Outcome o = s.Snapshot();
    return o.won || o.failed || o.seconds >= 60;
}

class TwoSessions : public ::testing::Test {
protected:
    void SetUp() override {
        a_ = {4, ScriptOf(4)};
        b_ = {7, ScriptOf(7)};
        ASSERT_FALSE(a_.taps.empty());
        ASSERT_FALSE(b_.taps.empty());
        aloneA_ = Start(a_)->Run(60).ToJson();
        aloneB_ = Start(b_)->Run(60).ToJson();
    }
    Played a_, b_;
    std::string aloneA_, aloneB_;
};

TEST_F(TwoSessions, InterleavedFramesGiveEachTheOutcomeItHasAlone) {
    ASSERT_NE(aloneA_.find("\"won\":true"), std::string::npos) << aloneA_;
    ASSERT_NE(aloneB_.find("\"won\":true"), std::string::npos) << aloneB_;
    for (bool firstGoesFirst : {true, false}) {
        SCOPED_TRACE(firstGoesFirst ? "A destroyed first" : "B destroyed first");
        auto a = Start(a_);
        auto b = Start(b_);
        // A frame of one, then a frame of the other, until both levels are over.
        while (!Over(*a) || !Over(*b)) {
            if (!Over(*a)) a->Step();
            if (!Over(*b)) b->Step();
        }
        EXPECT_EQ(a->Snapshot().ToJson(), aloneA_);
        EXPECT_EQ(b->Snapshot().ToJson(), aloneB_);
        EXPECT_NE(a->level(), b->level());

        std::unique_ptr<app::LevelSession>& gone = firstGoesFirst ? a : b;
        std::unique_ptr<app::LevelSession>& kept = firstGoesFirst ? b : a;
        const std::string keptAlone = firstGoesFirst ? aloneB_ : aloneA_;
        gone.reset();
        // The other one is still whole: current, with its level, its clock and its player record.
        EXPECT_EQ(engine::App::current(), &kept->app());
        EXPECT_EQ(kept->Snapshot().ToJson(), keptAlone);
        const uint64_t frames = kept->Snapshot().frames;
        kept->Step(3);
        EXPECT_EQ(kept->Snapshot().frames, frames + 3);
        EXPECT_TRUE(kept->Snapshot().won);
        kept.reset();
        EXPECT_EQ(engine::App::current(), nullptr);
    }
}

// Each session draws its own screens and no other's: the canvases an App lists are its own.
TEST_F(TwoSessions, EachDrawsOnlyItsOwnScreens) {
    auto aloneFrames = [&](const Played& p) {
        auto s = Start(p);
        BuildScreenLists(*s);
        std::vector<std::string> frames;
        for (int i = 0; i < 120; ++i) {
            s->Step();
            frames.push_back(ScreenDrawn(*s));
        }
        return frames;
    };
    const std::vector<std::string> aloneA = aloneFrames(a_), aloneB = aloneFrames(b_);
    ASSERT_NE(aloneA.back().rfind("0 commands", 0), 0u) << "the game-flow session draws its HUD";
    auto a = Start(a_);
    auto b = Start(b_);
    BuildScreenLists(*a);
    BuildScreenLists(*b);
    for (int i = 0; i < 120; ++i) {
        a->Step();
        b->Step();
        ASSERT_EQ(ScreenDrawn(*a), aloneA[i]) << "frame " << i;
        ASSERT_EQ(ScreenDrawn(*b), aloneB[i]) << "frame " << i;
    }
}

// One session destroyed in the middle of the other's level leaves the other to win as it would.
TEST_F(TwoSessions, DestroyingOneMidLevelLeavesTheOtherToFinish) {
    for (bool destroyA : {true, false}) {
        SCOPED_TRACE(destroyA ? "A destroyed mid-level" : "B destroyed mid-level");
        auto a = Start(a_);
        auto b = Start(b_);
        for (int i = 0; i < 60; ++i) {
            a->Step();
            b->Step();
        }
        (destroyA ? a : b).reset();
        app::LevelSession& kept = destroyA ? *b : *a;
        EXPECT_EQ(kept.Run(60).ToJson(), destroyA ? aloneB_ : aloneA_);
    }
}

// One session per thread, run at the same time (as the solver's threaded search runs them).
TEST_F(TwoSessions, SessionsOnTwoThreadsEachWinAsAlone) {
    for (int round = 0; round < 3; ++round) {
        std::string outA, outB;
        std::thread ta([&] { outA = Start(a_)->Run(60).ToJson(); });
        std::thread tb([&] { outB = Start(b_)->Run(60).ToJson(); });
        ta.join();
        tb.join();
        EXPECT_EQ(outA, aloneA_) << round;
        EXPECT_EQ(outB, aloneB_) << round;
    }
}

// The quitting marks a session's shutdown sets stay with it: the next session in the process
// starts as a fresh process does.
TEST(SessionShutdown, LeavesNoQuittingMarkForTheNextSession) {
    {
        app::LevelSession::Options o;
        o.gameFlow = true;
        app::LevelSession first(o);
        ASSERT_NE(Sparkwell::Data::GameManager::Instance(), nullptr);
        first.Step(2);
        first.app().SendQuit();
        EXPECT_TRUE(Sparkwell::Data::GameManager::IsApplicationQuitting);
    }
    app::LevelSession::Options o;
    o.gameFlow = true;
    app::LevelSession second(o);
    EXPECT_FALSE(Sparkwell::Data::GameManager::IsApplicationQuitting);
    EXPECT_NE(Sparkwell::Data::GameManager::Instance(), nullptr);
}

}  // namespace
