/*
 * Checks the in-game debug panel: its switches, its tuning fields, its time-scale and frame-rate
 * texts, and that a release build hides it. Two tests run the whole game at its menu and click the
 * panel through drive steps, then read the effect from player data, preferences and static
 * settings. The last one builds the panel alone in a bare `engine::App`, because the build flag
 * has to be off at the moment the objects are created. Several of those settings are static and
 * outlive a game session, so the code puts them back by hand.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "app/DriveSession.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/Content/DebugPanel.h"
#include "game/Data/GameDataBase.h"
#include "game/Debug/DebugMenu.h"
#include "game/Debug/DebugToggleFreeRV.h"
#include "game/Debug/FPSCounter.h"
#include "game/Debug/HideDebugOnProd.h"
#include "game/Game/ReviveConfig.h"
#include "game/HyperCasual/Skins/SkinUnlockToggle.h"
#include "game/HyperCasual/Skins/SkinsData.h"
#include "game/UI/CanvasController.h"
#include "game/UI/UI_LevelElement.h"
#include "game/UI/UI_Levels.h"
#include "tests/game/ui/GameDriveFixture.h"

namespace {
namespace fs = std::filesystem;
using Sparkwell::Data::GameDataBase;

// The game with its debug panel, at the menu.
class DebugPanel : public GameDrive {
protected:
    void SetUp() override {
        GameDrive::SetUp();
        Steps("wait-for panel Menu\n");
    }
    // Both flags are static, so a new session would not reset them. They are put back here, which
    // also happens when a test stops at a failed assertion, and later tests in the process start
    // from the same state.
    void TearDown() override {
        Sparkwell::Debug::HideDebugOnProd::developmentBuild = true;
        HyperCasual::Skins::SkinUnlockToggle::IsOn = false;
        GameDrive::TearDown();
    }
};

}  // namespace

// Clicks every switch once and reads its effect where the game keeps it. The revive rule is
// clicked a second time, which checks that the switch goes both ways and also puts the static
// setting back.
TEST_F(DebugPanel, TheButtonShowsAndHidesThePanelAndItsSwitchesActAndRelabel) {
    Steps("expect text \"DBG\"\n");
    EXPECT_TRUE(session->FindClickable("DebugToggleFreeRV").empty()) << "the panel starts hidden";
    Steps("click DebugToggle\nwait 0.1\n");
    ASSERT_FALSE(session->FindClickable("DebugToggleFreeRV").empty());

    // Remembered because the test relies on the rule changing and coming back, not on which one is
    // the default.
    const Sparkwell::Game::ReviveType rule = Sparkwell::Game::ReviveConfig::reviveType;
    auto& pd = GameDataBase::PlayerData();
    for (auto type : Sparkwell::Data::kAllBoosterTypes) pd.SetBoosterUnlock(type, true);
    // Gives one booster a different start, so the result shows that the button adds 10 to what is
    // there: 2 + 10 = 12 for the hat, 0 + 10 = 10 for the others.
    pd.AddRegularBoosterCharges(Sparkwell::Data::BoosterType::MagicHat, 2);
    Steps(
        "click DebugToggleFreeRV\n"
        "click DebugToggleSkinLock\n"
        "click DebugToggleReviveMode\n"
        "click DebugAddBoosters\n"
        "click DebugUnlockAllLevels\n"
        "expect text \"Free RV: True\"\n"
        "expect text \"Skin Unlock: True\"\n");
    EXPECT_EQ(engine::PreferenceStore::GetInt("debug_free_rv"), 1);
    EXPECT_TRUE(Sparkwell::Debug::DebugToggleFreeRV::FreeVideos());
    EXPECT_TRUE(HyperCasual::Skins::SkinUnlockToggle::IsOn);
    EXPECT_NE(Sparkwell::Game::ReviveConfig::reviveType, rule);
    for (auto type : Sparkwell::Data::kAllBoosterTypes)
        EXPECT_EQ(pd.GetRegularBoosterAmmount(type),
                  type == Sparkwell::Data::BoosterType::MagicHat ? 12 : 10);
    Steps("click DebugToggleReviveMode\n");
    EXPECT_EQ(Sparkwell::Game::ReviveConfig::reviveType, rule);

    // Every level shows unlocked in the grid.
    Steps("click DebugToggle\nclick Levels\nwait-for panel Levels 6\nwait 0.5\n");
    auto* grid = Sparkwell::UI::CanvasController::GetPanel<Sparkwell::UI::UI_Levels>();
    ASSERT_TRUE(grid);
    int shown = 0;
    for (auto& e : grid->elements) {
        // The grid can hold empty or inactive elements, and just the visible ones stand for a
        // level.
        if (!e || !e->gameObject()->activeSelf()) continue;
        ++shown;
        EXPECT_TRUE(e->button->gameObject()->activeSelf()) << e->gameObject()->name;
        EXPECT_FALSE(e->lockObject->activeSelf()) << e->gameObject()->name;
    }
    // The grid scrolls to the player's level, now the last one.
    EXPECT_GE(shown, 2);
    // `lastStartIdx` is the index of the first level shown, so adding the visible count gives the
    // end of the list. If it were 8 with 4 elements shown, the sum would be 12, the full level
    // count.
    EXPECT_EQ(grid->lastStartIdx + shown, Sparkwell::UI::UI_Levels::LevelCount());

    // In a release build the free video switch does nothing.
    Sparkwell::Debug::HideDebugOnProd::developmentBuild = false;
    EXPECT_FALSE(Sparkwell::Debug::DebugToggleFreeRV::FreeVideos());
}

TEST_F(DebugPanel, TuningFieldsTakeNumbersOnlyAndTheTimeScaleIsShown) {
    auto* menu = engine::Scene::current()->FindObjectOfType<Sparkwell::Debug::DebugMenu>();
    ASSERT_TRUE(menu && menu->orthoMin);
    auto& pd = GameDataBase::PlayerData();
    // Setting the text runs the field's change handler, which writes the number through to player
    // data.
    menu->orthoMin->SetText("31.5");
    EXPECT_FLOAT_EQ(pd.game_OrthographicMin, 31.5f);
    menu->orthoMin->SetText("-");
    EXPECT_FLOAT_EQ(pd.game_OrthographicMin, 31.5f) << "not a number: unchanged";
    menu->linearJumping->SetIsOn(true);
    EXPECT_TRUE(pd.useStraightJumping);

    Steps("click DebugToggle\nwait 0.1\n");
    engine::Time::SetTimeScale(0.5f);
    // Gives the label frames in which to pick up the new scale, which is set directly and not
    // through the panel.
    session->Frames(2);
    EXPECT_EQ(engine::Scene::current()->Find("TimeScale")->GetComponent<engine::Text>()->text,
              "Time scale: 0.50");
    // The time scale is static and `TearDown` does not reset it.
    engine::Time::SetTimeScale(1);

    // The argument is the frame time in seconds: 1/60 s gives 60 frames per second and 1000/60 =
    // 16.7 ms.
    EXPECT_EQ(Sparkwell::Debug::FPSCounter::Format(1 / 60.0f), "60fps\n[16.7ms]");
}

TEST(DebugBuilds, AReleaseBuildHidesEveryDebugObjectAtCreation) {
    engine::App app;
    Sparkwell::Debug::HideDebugOnProd::developmentBuild = false;
    Sparkwell::Content::DebugPanel::Build();
    // The flag matters while the objects are being created, so it is put back right after the
    // build. This test has no fixture to do it, and a failed ASSERT below would leave early.
    Sparkwell::Debug::HideDebugOnProd::developmentBuild = true;
    // `true` includes inactive objects. The canvas is switched off by now, so a plain search would
    // miss the menu.
    auto* menu = app.scene().FindObjectOfType<Sparkwell::Debug::DebugMenu>(true);
    ASSERT_TRUE(menu);
    auto* canvas = menu->gameObject();
    EXPECT_FALSE(canvas->activeSelf());
    int tagged = 0;
    for (auto* h : canvas->GetComponentsInChildren<Sparkwell::Debug::HideDebugOnProd>(true)) {
        ++tagged;
        EXPECT_FALSE(h->gameObject()->activeInHierarchy()) << h->gameObject()->name;
    }
    // Keeps the loop above from passing on an empty list.
    EXPECT_GT(tagged, 20);
}
