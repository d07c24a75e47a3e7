/*
 * Tests scripted play of the game from the command line down to single clicks. Most tests write a
 * script to a temporary directory, run the drive command in this process and check its exit code
 * and captured output: 0 for a script that passed, 1 for a step that failed while running, 2 for a
 * script that could not be read or parsed. The click tests instead build a session directly and
 * add their own buttons to the live canvas. Preferences, game data, language and logging are
 * process-wide, so the fixture sets up and restores them around each test.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/CommandLine.h"
#include "app/Commands.h"
#include "app/DriveScript.h"
#include "app/DriveSession.h"
#include "engine/core/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "game/Data/GameDataBase.h"
#include "game/Data/Localization.h"
#include "game/UI/CanvasController.h"

namespace {
namespace fs = std::filesystem;

// Six lines: a failing line of a script after it is reported as its line number + 6.
constexpr const char* kToLevel1 =
    "wait-for panel Menu\nclick Play\nwait-for popup PreLevelPopup\nwait 0.5\nclick PreLevelPopup/Play\nwait "
    "0.6\n";
// Frames past the loading screen's hold, into the game scene.
constexpr int kPastLoading = 3 * 60;

// Runs `sparkwell drive` in-process on fresh saves in a temporary directory.
class DriveTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name together keep test programs running side by side, and
        // the tests within one, out of each other's files.
        dir_ = fs::temp_directory_path() / ("sparkwell-drive-test-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        engine::PreferenceStore::Open((dir_ / "data").string());
        // Drops game data that an earlier test in this process may have left loaded, so that none
        // of it carries over into this test.
        Sparkwell::Data::GameDataBase::Unload();
    }
    void TearDown() override {
        Sparkwell::Data::GameDataBase::Unload();
        engine::PreferenceStore::Close();
        engine::Log::SetStderr(true);
        // A run with another language changes this process-wide setting; it goes back to the
        // fixture's default, and the loaded table is dropped with it.
        Sparkwell::Data::Localization::language = "zh";
        Sparkwell::Data::Localization::Unload();
        fs::remove_all(dir_);
    }

    // The exit code of `sparkwell drive --script FILE` with stderr in `err`.
    int Drive(const fs::path& script, std::string& err, std::string* out = nullptr, const char* lang = "zh") {
        // Starts each run from nothing: the loaded game data and the run's save directory both go.
        // A test that calls Drive several times therefore never sees progress from its previous
        // run, while the saves of the last run stay on disk for the test to read.
        Sparkwell::Data::GameDataBase::Unload();
        // These strings must outlive argv, which only holds pointers into them.
        std::string s = script.string(), data = (dir_ / "run").string(), shots = (dir_ / "shots").string();
        fs::remove_all(data);
        const char* argv[] = {"sparkwell",  "drive",   "--script",    s.c_str(), "--data-dir",
                              data.c_str(), "--shots", shots.c_str(), "--lang",  lang};
        app::CommandLine cl;
        // The 10 is the number of entries in argv and has to change along with them.
        std::string parseError = app::CommandLine::Parse(10, argv, cl);
        EXPECT_EQ(parseError, "");
        ::testing::internal::CaptureStderr();
        if (out) ::testing::internal::CaptureStdout();
        // Nothing between the start of the captures and the reads below may return early, or the
        // output of later tests would stay captured.
        int code = app::RunDrive(cl);
        if (out) *out = ::testing::internal::GetCapturedStdout();
        err = ::testing::internal::GetCapturedStderr();
        return code;
    }
    // The game opens on the menu; the scripts below start from level 1, two lines in.
    int DriveText(const std::string& text, std::string& err, std::string* out = nullptr) {
        fs::path p = dir_ / "script.drive";
        // The temporary stream closes at the end of this statement, so the whole script is on disk
        // before Drive reads it.
        std::ofstream(p) << kToLevel1 << text;
        return Drive(p, err, out);
    }

    fs::path dir_;
};

TEST_F(DriveTest, ShippedFlowsPass) {
    fs::path flows = fs::path(SPARKWELL_TEST_FIXTURES).parent_path() / "flows";
    int count = 0;
    for (auto& entry : fs::directory_iterator(flows)) {
        if (entry.path().extension() != ".drive") continue;
        ++count;
        std::string err;
        EXPECT_EQ(Drive(entry.path(), err), 0) << entry.path().filename() << ": " << err;
    }
    // Without a lower bound, a flows directory with no scripts in it would pass.
    EXPECT_GE(count, 2);
}

TEST_F(DriveTest, FailedLineIsNamedAndExitsOne) {
    struct Case {
        const char* script;
        const char* message;
    } cases[] = {
        {"wait 0.1\n# a comment\nexpect state Win\n", "line 9: expected state Win, got Normal"},
        {"expect level 2\n", "line 7: expected level 2, got 1"},
        {"expect popup GameEnded\n", "line 7: expected popup GameEnded, got none"},
        {"expect text \"no such label\"\n", "line 7: expected text \"no such label\", got ["},
        {"click Nothing/Here\n", "line 7: expected a visible, interactable Nothing/Here, got none"},
        {"wait-for popup GameEnded 0.5\n", "line 7: expected popup GameEnded within 0.5 s, got none"},
        {"quit\nwait 1\n", "line 8: expected the game running, got it quit at line 7"},
    };
    for (const Case& c : cases) {
        std::string err;
        // Each of these scripts parses, so the run gets as far as the failing step and ends with
        // 1, not 2.
        EXPECT_EQ(DriveText(c.script, err), 1) << c.script;
        EXPECT_NE(err.find(c.message), std::string::npos) << c.script << " gave: " << err;
    }
}

TEST_F(DriveTest, BadScriptsAndArgumentsExitTwo) {
    const char* bad[][2] = {
        {"jump 3\n", "line 1: unknown command 'jump'"},
        {"wait 1\nwait -1\n", "line 2: wait needs seconds"},
        {"tap 2 0.5\n", "line 1: tap needs"},
        {"key escape\n", "line 1: key needs"},
        {"expect text unquoted\n", "line 1: expect text needs one quoted text"},
        {"expect text \"open\n", "line 1: unclosed quote"},
        {"expect level 0\n", "line 1: expect level"},
        {"expect state Dead\n", "line 1: expect state"},
        {"shot ../outside.png\n", "line 1: shot needs"},
        {"wait-for screen Menu\n", "line 1: wait-for needs"},
        {"dump now\n", "line 1: dump takes no arguments"},
    };
    for (auto& [script, message] : bad) {
        app::DriveScript parsed;
        std::string error = app::DriveScript::Parse(script, parsed);
        // A search backwards from position 0 can only match at the start, so this checks that the
        // error begins with the message; the rest of its wording is free.
        EXPECT_EQ(error.rfind(message, 0), 0u) << script << " gave: " << error;
    }
    std::string err;
    EXPECT_EQ(DriveText("wait 1\nfly away\n", err), 2);
    EXPECT_NE(err.find("line 8: unknown command 'fly'"), std::string::npos) << err;
    EXPECT_EQ(Drive(dir_ / "missing.drive", err), 2);
    EXPECT_NE(err.find("cannot read"), std::string::npos) << err;

    app::CommandLine cl;
    const char* noScript[] = {"sparkwell", "drive"};
    EXPECT_NE(app::CommandLine::Parse(2, noScript, cl), "");
    const char* badLang[] = {"sparkwell", "drive", "--script", "x", "--lang", "fr"};
    EXPECT_NE(app::CommandLine::Parse(6, badLang, cl), "");
}

// --lang picks the table every screen takes its captions from.
TEST_F(DriveTest, LanguageReachesTheScreens) {
    fs::path p = dir_ / "lang.drive";
    std::ofstream(p) << "wait-for panel Menu\nexpect text \"Light up every block\"\nclick Play\nwait 0.5\n"
                        "expect text \"Level 1\"\n";
    std::string err;
    EXPECT_EQ(Drive(p, err, nullptr, "en"), 0) << err;
    EXPECT_EQ(Drive(p, err, nullptr, "zh"), 1);
    EXPECT_NE(
        err.find("line 2: expected text \"Light up every block\", got [\"Sparkwell\",\"点亮每一个方块\""),
        std::string::npos)
        << err;
}

TEST_F(DriveTest, DumpIsOneJsonLineOfTheScreen) {
    std::string err, out;
    ASSERT_EQ(DriveText("wait 0.5\ntap right\nwait 1\ndump\n", err, &out), 0) << err;
    // Exactly one newline in the output means that the dump is a single line and that nothing else
    // was written to stdout.
    ASSERT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
    // The ordered type keeps the keys as they were written; the plain json type would sort them
    // and the order check below would fail.
    auto j = nlohmann::ordered_json::parse(out);
    std::vector<std::string> keys;
    for (auto& [k, v] : j.items()) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"panel", "popup", "level", "state", "lit", "blocks", "texts",
                                              "buttons"}));
    EXPECT_EQ(j["level"], 1);
    EXPECT_EQ(j["state"], "Normal");
    EXPECT_EQ(j["lit"], 1);
    EXPECT_EQ(j["blocks"], 3);
    EXPECT_TRUE(j["texts"].is_array());
    EXPECT_TRUE(j["buttons"].is_array());
    // The same script gives the same screen.
    std::string again;
    ASSERT_EQ(DriveText("wait 0.5\ntap right\nwait 1\ndump\n", err, &again), 0) << err;
    EXPECT_EQ(again, out);
}

// Clicks go through the event system to the named, visible, interactable button only.
TEST_F(DriveTest, ClickFindsTheNamedButton) {
    app::DriveSession::Options o;
    o.shotsDir = dir_.string();
    app::DriveSession session(o);
    session.Frames(kPastLoading);
    auto* cc = Sparkwell::UI::CanvasController::Instance();
    ASSERT_TRUE(cc);
    auto* panel = engine::UiBuilder::CreateRect("Panel", cc->transform(), {600, 600});
    engine::Button* go = engine::UiBuilder::CreateButton("Go", panel->transform(), "Go");
    engine::Button* off = engine::UiBuilder::CreateButton("Off", panel->transform(), "Off");
    // Keeps Off away from the centre of Go, where a button lying on top would take the click.
    off->rectTransform()->SetAnchoredPosition({0, 200});
    off->interactable = false;
    int clicks = 0;
    go->onClick.Subscribe([&] { ++clicks; });
    session.Frames(1);

    app::DriveScript script;
    // Three ways to name one button: by itself, with its parent, and with a higher ancestor while
    // the panel between is left out. Each should land once, which gives the 3 clicks below.
    ASSERT_EQ(app::DriveScript::Parse("click Go\nclick Panel/Go\nclick Canvas/Go\n", script), "");
    std::ostringstream out, err;
    EXPECT_EQ(session.Run(script, out, err), 0) << err.str();
    EXPECT_EQ(clicks, 3);
    EXPECT_TRUE(session.FindClickable("Other/Go").empty());
    EXPECT_TRUE(session.FindClickable("Panel/Canvas/Go").empty());  // ancestors in order
    // Names must match in full: G does not find Go.
    EXPECT_TRUE(session.FindClickable("Panel/G").empty());
    EXPECT_TRUE(session.FindClickable("Off").empty());
    auto buttons = session.Inspect().buttons;
    EXPECT_NE(std::find(buttons.begin(), buttons.end(), "Go"), buttons.end());
    EXPECT_EQ(std::find(buttons.begin(), buttons.end(), "Off"), buttons.end());
}

TEST_F(DriveTest, ClickOnACoveredButtonFails) {
    app::DriveSession session(app::DriveSession::Options{});
    session.Frames(kPastLoading);
    auto* cc = Sparkwell::UI::CanvasController::Instance();
    ASSERT_TRUE(cc);
    engine::Button* go = engine::UiBuilder::CreateButton("Go", cc->transform(), "Go");
    int clicks = 0;
    go->onClick.Subscribe([&] { ++clicks; });
    // Created after Go under the same parent, so it lies on top and takes the click aimed at the
    // centre of Go.
    engine::UiBuilder::CreateInputBlocker("Cover", cc->transform());
    app::DriveScript script;
    ASSERT_EQ(app::DriveScript::Parse("click Go\n", script), "");
    std::ostringstream out, err;
    EXPECT_EQ(session.Run(script, out, err), 1);
    EXPECT_NE(err.str().find("line 1: expected Go clickable at its centre, got it covered by Cover"),
              std::string::npos)
        << err.str();
    EXPECT_EQ(clicks, 0);
}

TEST_F(DriveTest, QuittingAfterAFailedAttemptKeepsItsCompletion) {
    // The completion of a failed attempt is only requested during play; each way of quitting writes it.
    for (const char* quit : {"key back", "quit", ""}) {  // Escape, the close button, the script's end
        std::string err;
        // The empty case adds just a blank line, so that script simply ends after the failed
        // attempt.
        std::string script =
            std::string("wait 0.5\ntap right\nwait 0.9\ntap left\nwait 3\nexpect state Fail\n") + quit + "\n";
        ASSERT_EQ(DriveText(script, err), 0) << quit << ": " << err;
        // The store is reopened on the directory the run saved to, so the check reads what reached
        // the disk and not values still held in memory.
        engine::PreferenceStore::Close();
        engine::PreferenceStore::Open((dir_ / "run").string());
        std::vector<std::string> problems;
        auto stored = Sparkwell::Data::PlayerData::FromJsonText(
            engine::PreferenceStore::GetString(Sparkwell::Data::PlayerData::filePath), problems);
        ASSERT_TRUE(stored) << quit;
        EXPECT_GT(stored->GetCompletionPercentage(1), 0) << quit;
    }
}

}  // namespace
