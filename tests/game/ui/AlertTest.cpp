/*
 * Opens the generic alert and the no-internet notice in the headless game and checks their texts,
 * buttons and closing. A test calls the window directly, then lets a drive script wait, click and
 * check what is on screen, and counts in its callbacks which action ran. Texts come from the
 * localisation table, which one test replaces by pointing the resources at its own copy. That has
 * to happen before the game starts, so starting is left to each test and not done in SetUp.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/DriveScript.h"
#include "app/DriveSession.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/Data/GameDataBase.h"
#include "game/Data/Localization.h"
#include "game/UI/CanvasController.h"
#include "game/UI/NoInternetHUD.h"
#include "game/UI/UI_GenericAlert.h"
#include "tests/game/ui/GameDriveFixture.h"

using Sparkwell::Data::AlertTypes;
using Sparkwell::UI::UI_GenericAlert;

namespace {
namespace fs = std::filesystem;

// The game headless, driven by drive scripts; the alert is opened by the test. With
// SPARKWELL_ALERT_SHOTS=DIR the `shot` lines write PNGs there.
class AlertTest : public GameSavesTest {
protected:
    void SetUp() override {
        GameSavesTest::SetUp();
        // Dropped so that the table is read again from the current root and not carried over from
        // another test.
        Sparkwell::Data::Localization::Unload();
        oldRoot_ = engine::Resources::Root();
    }
    void TearDown() override {
        // The game is shut down first, while the resources root and the saves it runs on are still
        // in place.
        session.reset();
        Sparkwell::Data::Localization::Unload();
        engine::Resources::SetRoot(oldRoot_);
        GameSavesTest::TearDown();
    }
    void Start() {
        app::DriveSession::Options o;
        const char* shots = std::getenv("SPARKWELL_ALERT_SHOTS");
        // Without the variable the directory is the test's own, and Drive drops the shot lines
        // anyway.
        o.shotsDir = shots ? shots : dir_.string();
        session = std::make_unique<app::DriveSession>(o);
        // Past the loading screen's hold, into the game scene.
        session->Frames(150);
    }
    // Runs drive lines; "" when they all held, else the failure.
    std::string Drive(const std::string& lines) {
        std::string text;
        std::stringstream in(lines);
        // A script can keep its shot lines at all times; they are passed on only when pictures
        // were asked for. Other lines go through unchanged and in order.
        for (std::string line; std::getline(in, line);)
            if (line.rfind("shot ", 0) != 0 || std::getenv("SPARKWELL_ALERT_SHOTS")) text += line + "\n";
        return GameSavesTest::Drive(text);
    }
    // A resources root with the game's files and this localisation table.
    void UseLocalization(const std::string& json) {
        fs::path root = dir_ / "resources";
        fs::create_directories(root);
        // The whole tree is copied because the root is replaced as a whole, and the game still
        // needs its other files. The table is then written over the copied one.
        fs::copy(oldRoot_, root, fs::copy_options::recursive | fs::copy_options::skip_existing);
        std::ofstream(root / "Localization.json", std::ios::trunc) << json;
        engine::Resources::SetRoot(root.string());
        // A table already loaded from the old root would otherwise stay in use.
        Sparkwell::Data::Localization::Unload();
    }
    static UI_GenericAlert* alert() { return UI_GenericAlert::Shared(); }
    // Asks for the whole hierarchy, so a button inside a closed window doesn't count as shown. A
    // null component counts as hidden.
    static bool Shown(engine::Component* c) { return c && c->gameObject()->activeInHierarchy(); }

    std::string oldRoot_;
};

TEST_F(AlertTest, BuiltFromItsLocalisationEntry) {
    Start();
    ASSERT_TRUE(alert());
    // One counter for each callback, so the check below sees a wrong action as well as a missing
    // one.
    int quit = 0, stay = 0, cancel = 0;
    alert()->Open(
        AlertTypes{2}, [&] { ++quit; }, [&] { ++stay; }, [&] { ++cancel; });
    EXPECT_EQ(Drive("wait-for popup GenericAlert 2\n"
                    "expect text \"退出游戏\"\n"
                    "expect text \"确定要退出游戏吗？\"\n"
                    "shot alert_two_buttons.png\n"),
              "");
    EXPECT_EQ(alert()->btn1Text->text, "退出");
    EXPECT_EQ(alert()->btn2Text->text, "取消");
    EXPECT_TRUE(Shown(alert()->btn2.get()));
    EXPECT_FALSE(Shown(alert()->btn3.get()));
    EXPECT_TRUE(Shown(alert()->closeBtn.get()));
    // The second button: its action, and the window closes.
    EXPECT_EQ(Drive("click GenericAlert/Content/Button2\nwait 1\nexpect popup none\n"), "");
    // Only the second button's action ran; closing the window this way must not also run the
    // cancel action.
    EXPECT_EQ((std::vector<int>{quit, stay, cancel}), (std::vector<int>{0, 1, 0}));
    // The closing animation has finished and left nothing running.
    EXPECT_EQ(Sparkwell::UI::CanvasController::AnimationCount(), 0);
}

TEST_F(AlertTest, ButtonsFollowTheEntryAndTheCancelPath) {
    Start();
    engine::LogCapture log;
    // One action for an entry with two captions: the second button shows anyway, with an error.
    int ok = 0, cancel = 0;
    // The entry has two captions but gets one action, and the null at the end means no cancel
    // action.
    alert()->Open(
        AlertTypes{2}, [&] { ++ok; }, nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "action count does not match btn text count??"));
    EXPECT_TRUE(Shown(alert()->btn2.get()));
    EXPECT_FALSE(Shown(alert()->closeBtn.get()));  // no cancel action
    EXPECT_EQ(Drive("wait-for popup GenericAlert 2\n"), "");
    // The dimmed backdrop still cancels and closes.
    alert()->fadeBtn->onClick.Invoke();
    EXPECT_EQ(Drive("wait 1\nexpect popup none\n"), "");
    // Leaving by the backdrop must not run the first button's action.
    EXPECT_EQ(ok, 0);

    // A cancel path that does not close: the action runs, the window stays.
    alert()->Open(
        AlertTypes{0}, [&] { ++ok; }, [&] { ++cancel; }, true, false);
    EXPECT_EQ(Drive("wait-for popup GenericAlert 2\nshot alert_one_button.png\n"), "");
    EXPECT_FALSE(Shown(alert()->btn2.get()));
    EXPECT_TRUE(Shown(alert()->closeBtn.get()));
    // Close runs the cancel action, yet the window must still be there a second later, because the
    // last argument of Open turned closing off for that path.
    EXPECT_EQ(Drive("click GenericAlert/Close\nwait 1\nexpect popup GenericAlert\n"), "");
    EXPECT_EQ(cancel, 1);
    // The setting covers the cancel path only; the button still closes the window.
    EXPECT_EQ(Drive("click Button1\nwait 1\nexpect popup none\n"), "");
    EXPECT_EQ(ok, 1);

    // No entry for the type: nothing opens.
    alert()->Open(
        AlertTypes{99}, [] {}, nullptr);
    EXPECT_TRUE(log.Contains("No alert for id: 99"));
    EXPECT_FALSE(Shown(alert()));
}

TEST_F(AlertTest, ParametersFillTheEntrysFormats) {
    // The entry's name "5" is what AlertTypes{5} looks up. Numbers in braces are positions in the
    // parameter list for that text, so the body with 3 and 9 becomes "3/9".
    UseLocalization(R"({"zh": {"textData": [], "alertData": [
        {"name": "5", "header": "第 {0} 关", "body": "{0}/{1} 已点亮", "buttons": ["再来 {0} 次", "返回", "商店"]}]}})");
    Start();
    // The lists fill the header, the body and the first button, in that order. The two nullopt
    // values leave the other captions as written.
    alert()->Open(
        AlertTypes{5}, [] {}, [] {}, [] {}, nullptr, true, true, true, true, std::vector<std::string>{"7"},
        std::vector<std::string>{"3", "9"}, std::vector<std::string>{"2"}, std::nullopt, std::nullopt);
    EXPECT_EQ(alert()->title->text, "第 7 关");
    EXPECT_EQ(alert()->body->text, "3/9 已点亮");
    EXPECT_EQ(alert()->btn1Text->text, "再来 2 次");
    EXPECT_EQ(alert()->btn3Text->text, "商店");
    EXPECT_TRUE(Shown(alert()->btn3.get()));
    EXPECT_EQ(Drive("wait-for popup GenericAlert 2\nshot alert_three_buttons.png\n"), "");
    // Without parameters the texts stay as written.
    alert()->Open(
        AlertTypes{5}, [] {}, [] {}, [] {}, nullptr, true, true, true, true, std::nullopt, std::nullopt,
        std::nullopt, std::nullopt, std::nullopt);
    // Open is called on the same window again, so this also shows that the filled title from
    // before is replaced.
    EXPECT_EQ(alert()->title->text, "第 {0} 关");
}

TEST_F(AlertTest, NoInternetNoticeShowsOverEverythingAndHides) {
    Start();
    Sparkwell::UI::NoInternetHUD::Show();
    // Counts the notices in the scene that carry the tag; CompareTag adds 1 or 0 for each.
    auto tagged = [] {
        int n = 0;
        for (auto* hud : engine::Scene::current()->FindObjectsOfType<Sparkwell::UI::NoInternetHUD>())
            n += hud->gameObject()->CompareTag("noInternetHUD");
        return n;
    };
    EXPECT_EQ(tagged(), 1);
    EXPECT_EQ(
        Drive(
            "wait 0.5\nexpect text \"无网络连接\"\nshot no_internet.png\nclick NoInternetHUD/Ok\nwait 0.1\n"),
        "");
    // Pressing Ok must leave no tagged notice in the scene, not merely one that can't be seen.
    EXPECT_EQ(tagged(), 0);
    // The back key hides it (set directly: with no menu yet the host quits on it too).
    Sparkwell::UI::NoInternetHUD::Show();
    EXPECT_EQ(Drive("wait 0.2\n"), "");
    engine::Input::f().keyDown[static_cast<size_t>(engine::KeyCode::Escape)] = true;
    // Update is called by hand, so the notice sees the key without a frame being run first.
    for (auto* hud : engine::Scene::current()->FindObjectsOfType<Sparkwell::UI::NoInternetHUD>())
        hud->Update();
    EXPECT_EQ(Drive("wait 0.1\n"), "");
    EXPECT_EQ(tagged(), 0);

    engine::LogCapture log;
    // A null prefab under the notice's path makes it impossible to create; Show must then log an
    // error and add nothing to the scene.
    engine::PrefabRegistry::Register(Sparkwell::UI::NoInternetHUD::path, nullptr);
    Sparkwell::UI::NoInternetHUD::Show();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "can't find no internet prefab at: NoInternetPrefab"));
    EXPECT_EQ(tagged(), 0);
}

}  // namespace
