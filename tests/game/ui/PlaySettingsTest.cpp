// The two switches the settings add for play: reduced motion and the English texts. Both act at
// once and are kept for the next start.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/SimulatedAdOverlay.h"
#include "game/Data/Localization.h"
#include "game/Game/FX/FeelSettings.h"
#include "tests/game/ui/GameDriveFixture.h"

namespace {
class PlaySettings : public GameDrive {
protected:
    void TearDown() override {
        GameDrive::TearDown();
        Sparkwell::Data::Localization::language = "zh";
        engine::SimulatedAdOverlay::english = false;
        Sparkwell::Data::Localization::Unload();
    }
};
}  // namespace

TEST_F(PlaySettings, ReduceMotionAndEnglishActAtOnceAndSurviveARestart) {
    using Sparkwell::Game::FeelSettings;
    Steps(
        "wait-for panel Menu\n"
        "expect text \"开始\"\n"
        "click Settings\n"
        "wait-for popup Settings\n"
        "wait 0.5\n"
        "click ReduceMotion\n"
        "click Language\n"
        "wait 0.3\n"
        // The screens are rebuilt in English, with the settings still open over the menu.
        "expect popup Settings\n"
        "expect text \"Reduce motion\"\n"
        "wait 0.5\n"
        "click Content/Close\n"
        "wait 0.6\n"
        "expect panel Menu\n"
        "expect text \"Play\"\n"
        // The simulated ads of the desktop speak English too.
        "expect text \"Simulated banner ad\"\n");
    EXPECT_TRUE(FeelSettings::ReduceMotion());

    Open();
    Steps(
        "wait-for panel Menu\n"
        "expect text \"Play\"\n"
        "click Settings\n"
        "wait-for popup Settings\n"
        "wait 0.5\n"
        "click Language\n"
        "wait 0.3\n"
        "expect text \"减少动态效果\"\n"
        "expect text \"模拟横幅广告\"\n");
    EXPECT_TRUE(FeelSettings::ReduceMotion());
    EXPECT_EQ(Sparkwell::Data::Localization::language, "zh");
}

// Texts that come with the content (tutorial texts of the levels, booster names) follow the chosen
// language; a text the table does not know stays as it is, without a log line.
TEST(PlaySettingsContent, ContentTextsFollowTheLanguage) {
    using Sparkwell::Data::Localization;
    struct Case {
        const char* lang;
        const char* text;
        const char* shown;
    } cases[] = {
        {"en", "点击右侧跳跃", "Tap the right side to jump"},
        {"en", "铁靴", "Metal boots"},
        {"en", "一段没有译文的话", "一段没有译文的话"},
        {"zh", "点击右侧跳跃", "点击右侧跳跃"},
    };
    for (const Case& c : cases) {
        Localization::language = c.lang;
        Localization::Unload();
        engine::LogCapture log;
        EXPECT_EQ(Localization::ContentText(c.text), c.shown) << c.lang << " " << c.text;
        EXPECT_FALSE(log.Contains("No text for id")) << c.text;
    }
    Localization::language = "zh";
    Localization::Unload();
}
