#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/CommandLine.h"
#include "app/Commands.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/Data/GameSettings.h"
#include "game/Game/WinConditionChecker.h"
#include "game/UI/CanvasController.h"
#include "tests/game/flow/FlowLevels.h"
#include "tests/game/flow/GameFlowFixture.h"

using namespace Sparkwell;

namespace {
class FlowPlay : public GameFlowFixture {};

bool ContainsPopupError(const engine::LogCapture& log) { return log.Contains("No Popup with name: "); }
// The name of the popup shown now, or "".
std::string ShownPopup() {
    auto* cc = UI::CanvasController::Instance();
    if (cc)
        for (auto& p : cc->popups)
            if (p && p->activeSelf()) return p->name;
    return "";
}
}  // namespace

TEST_F(FlowPlay, DyingZoomsOutAndTwoSecondsLaterOffersTheReviveOrEndsTheLevel) {
    // The services wrapper answers that a rewarded video is ready, and a game-flow session makes
    // the wrapper on first use with or without the desktop services: the offer shows either way.
    for (bool services : {true, false}) {
        session.reset();
        app::LevelSession::Options options;
        options.gameFlow = true;
        options.services = services;
        session = std::make_unique<app::LevelSession>(options);
        // Land on the first block, then jump off the left edge and fall out.
        Play(flowtest::Level(0, 2, {flowtest::Box(0, 0), flowtest::Box(7, 0)}));
        session->AddTap('R', 0.5);
        session->AddTap('L', 2);
        auto o = session->Run(10);
        ASSERT_TRUE(o.failed) << services;
        EXPECT_EQ(o.failType, "falling");
        EXPECT_TRUE(focus()->zoomOut);

        engine::LogCapture log;
        RunTo(o.seconds + 1.9);
        EXPECT_EQ(ShownPopup(), "");
        EXPECT_EQ(focus()->fullZoom, 1.0f);  // zoomed out while time stood still
        RunTo(o.seconds + 2.1);
        EXPECT_EQ(ShownPopup(), "ReviveOffer") << services;
        EXPECT_FALSE(ContainsPopupError(log));
        // The revive spot is chosen either way.
        EXPECT_NE(Data::GameDataBase::PlayerData().revivePosition, engine::Vector3{});
    }
    // Granting the revive brings the player back at the spot and the camera in again.
    manager()->RevivePlayer();
    EXPECT_FALSE(Game::WinConditionChecker::GameOver());
    EXPECT_FALSE(focus()->zoomOut);
    EXPECT_TRUE(level()->reviveOnTap);
    EXPECT_EQ(player()->transform()->position(), Data::GameDataBase::PlayerData().revivePosition);
}

TEST_F(FlowPlay, WinningOpensTheLevelEndTwoSecondsLater) {
    StartGame();
    Play(flowtest::ThreeBlocks());
    std::string err;
    ASSERT_TRUE(session->SetTaps("R@0.5,R@2,R@3.5", err)) << err;
    auto o = session->Run(10);
    ASSERT_TRUE(o.won);
    EXPECT_TRUE(focus()->zoomOut);
    engine::LogCapture log;
    RunTo(o.seconds + 1.9);
    EXPECT_EQ(ShownPopup(), "");
    RunTo(o.seconds + 2.1);
    EXPECT_EQ(ShownPopup(), "GameEnded");
    EXPECT_FALSE(ContainsPopupError(log));

    // Leaving before the wait is over shows no level end.
    session.reset();
    StartGame();
    Play(flowtest::ThreeBlocks());
    ASSERT_TRUE(session->SetTaps("R@0.5,R@2,R@3.5", err)) << err;
    o = session->Run(10);
    ASSERT_TRUE(o.won);
    manager()->CleanupScene();
    engine::LogCapture after;
    RunTo(o.seconds + 3);
    EXPECT_EQ(ShownPopup(), "");
}

TEST(FlowScreenshot, WritesAPngOfEachFramingAndRejectsAnUnwritablePath) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("sparkwell-shot-test-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    auto shoot = [&](const std::string& taps, double seconds, const fs::path& out) {
        app::CommandLine cl;
        cl.command = "screenshot";
        cl.levelFile = std::string(SPARKWELL_TEST_FIXTURES) + "/three_blocks.json";
        cl.taps = taps;
        cl.seconds = seconds;
        cl.out = out.string();
        return app::RunScreenshot(cl);
    };
    auto bytes = [](const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    ASSERT_EQ(shoot("", 0, dir / "before.png"), 0);
    ASSERT_EQ(shoot("R@0.5", 2.5, dir / "after.png"), 0);
    std::string before = bytes(dir / "before.png"), after = bytes(dir / "after.png");
    EXPECT_EQ(before.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    EXPECT_NE(before, after);

    EXPECT_EQ(shoot("", 0, dir / "missing" / "x.png"), 2);
    EXPECT_FALSE(fs::exists(dir / "missing"));
    EXPECT_EQ(shoot("", 0, dir), 2);  // a directory
    EXPECT_EQ(shoot("Q@1", 0, dir / "bad.png"), 2);
    EXPECT_FALSE(fs::exists(dir / "bad.png"));
    fs::remove_all(dir);
}

TEST_F(FlowPlay, TheWinWaitsOnTheGameOverDurationAndTheFailOnTheWinDuration) {
    // The two durations are named the other way round from what they time.
    auto& cf = Data::GameSettings::CameraFocus();
    struct Restore {
        Data::CameraFocusSettings& cf;
        float gameOver, win;
        ~Restore() {
            cf.zoomOutGameOverDuration = gameOver;
            cf.zoomOutWinDuration = win;
        }
    } restore{cf, cf.zoomOutGameOverDuration, cf.zoomOutWinDuration};
    cf.zoomOutGameOverDuration = 0.5f;  // the win waits 0.5 + 1 s
    cf.zoomOutWinDuration = 3;          // the fail waits 3 s
    struct Case {
        const char* taps;
        bool won;
        double wait;
    };
    for (Case c : {Case{"R@0.5,R@2,R@3.5", true, 1.5}, Case{"R@0.5,L@2", false, 3}}) {
        session.reset();
        StartGame();
        Play(flowtest::ThreeBlocks());
        std::string err;
        ASSERT_TRUE(session->SetTaps(c.taps, err)) << err;
        auto o = session->Run(10);
        ASSERT_EQ(o.won, c.won);
        ASSERT_EQ(o.failed, !c.won);
        RunTo(o.seconds + c.wait - 0.1);
        EXPECT_EQ(ShownPopup(), "") << c.won;
        RunTo(o.seconds + c.wait + 0.1);
        // A death offers the revive (a video counts as ready) before the level end.
        EXPECT_EQ(ShownPopup(), c.won ? "GameEnded" : "ReviveOffer") << c.won;
    }
}
