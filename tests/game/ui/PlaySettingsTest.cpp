// The two switches the settings add for play: reduced motion and the English texts. Both act at
// once and are kept for the next start.
#include <gtest/gtest.h>

#include "game/Data/Localization.h"
#include "game/Game/FX/FeelSettings.h"
#include "tests/game/ui/GameDriveFixture.h"

namespace {
class PlaySettings : public GameDrive {
protected:
    void TearDown() override {
        GameDrive::TearDown();
        Sparkwell::Data::Localization::language = "zh";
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
        "expect text \"Play\"\n");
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
        "expect text \"减少动态效果\"\n");
    EXPECT_TRUE(FeelSettings::ReduceMotion());
    EXPECT_EQ(Sparkwell::Data::Localization::language, "zh");
}
