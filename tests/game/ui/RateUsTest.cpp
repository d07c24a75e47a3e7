#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "app/DriveScript.h"
#include "app/DriveSession.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/platform/PreferenceStore.h"
#include "game/Data/GameDataBase.h"
#include "game/Data/GameManager.h"
#include "game/Data/HCPlayerPrefs.h"
#include "game/Game/BlockController.h"
#include "game/Game/GameLevel.h"
#include "game/UI/CanvasController.h"
#include "game/UI/RateUsData.h"
#include "game/UI/RateUsHud.h"
#include "game/UI/RateUsService.h"
#include "game/UI/UI_RateUs.h"
#include "tests/game/ui/GameDriveFixture.h"

using Sparkwell::UI::RateUsService;

namespace {
namespace fs = std::filesystem;

// Runs of the whole game (as `drive` plays it, with the desktop's publisher SDK) over one data
// directory, so a "never" carries from one run to the next.
class RateUsTest : public GameSavesTest {
protected:
    // A new run of the game, with the player's furthest level at `unlockedLevel` (one-based).
    void NewRun(int unlockedLevel) {
        session.reset();
        RateUsService::DidSeePopup = false;  // as at every start of the application
        session = std::make_unique<app::DriveSession>(app::DriveSession::Options{});
        // Past the loading screen; the publisher SDK has reported ready by then.
        ASSERT_EQ(Drive("wait-for panel Menu 10\n"), "");
        Sparkwell::Data::GameDataBase::PlayerData().unlockedLevelIdx(unlockedLevel - 1);
        auto* gm = Sparkwell::Data::GameManager::Existing();
        levelEnds = 0;
        gm->levelEnded.Subscribe([this](bool won) { levelEnds += won ? 1 : 100; });
    }
    // Plays `level` (one-based) and lights all its blocks: a win.
    void Win(int level) {
        // (From wherever the last level ended.)
        Sparkwell::UI::CanvasController::Instance()->CloseAllPopups();
        Sparkwell::Data::GameManager::Existing()->StartLevel(level - 1, false);
        ASSERT_EQ(Drive("wait 0.5\n"), "");
        auto* l = Sparkwell::Data::GameManager::Existing()->currentLevel.get();
        ASSERT_TRUE(l);
        // Whatever the level holds (bomb fragments wait unlit for their explosion).
        for (auto& b : l->explodeParts)
            if (b) b->DebugSetLit();
        for (auto& b : l->blocks)
            if (b) b->DebugSetLit();
    }

    int levelEnds = 0;  // wins reported to the level end (+1), losses (+100)
};

TEST(RateUsDataTest, SatisfactionLevels) {
    Sparkwell::UI::RateUsData d;
    EXPECT_EQ(d.satisfactionLevels, (std::vector<int>{5, 25, 55, 85, 105, 135, 165, 195, 225, 255}));
    EXPECT_TRUE(d.IsSatisfactionPoint(25));
    EXPECT_FALSE(d.IsSatisfactionPoint(26));
    EXPECT_TRUE(d.IsFirstStasifactionPoint(5));
    EXPECT_FALSE(d.IsFirstStasifactionPoint(25));
}

// A satisfaction level won for the first time asks once a run; any answer leads to the level end.
TEST_F(RateUsTest, PromptReplacesTheLevelEndOnceARun) {
    NewRun(25);
    Win(25);
    EXPECT_EQ(Drive("wait-for popup RateUs 5\nexpect text \"喜欢这个游戏吗？\"\n"), "");
    EXPECT_EQ(levelEnds, 0);  // the level end waits for the prompt
    EXPECT_TRUE(RateUsService::DidSeePopup);
    EXPECT_EQ(Drive("click RateUs/Later\nwait-for popup GameEnded 3\n"), "");
    EXPECT_EQ(levelEnds, 1);
    EXPECT_TRUE(Sparkwell::Data::GameDataBase::PlayerData().GetLevelHighscore(24)) << "the win is recorded";
    EXPECT_FALSE(Sparkwell::UI::CanvasController::IsShown(Sparkwell::UI::CanvasController::Popups::RateUs));

    // Another satisfaction level reached in the same run: straight to the level end.
    Sparkwell::Data::GameDataBase::PlayerData().unlockedLevelIdx(4);
    Win(5);
    EXPECT_EQ(Drive("wait-for popup GameEnded 8\n"), "") << "no prompt twice in a run";
    EXPECT_EQ(levelEnds, 2);
}

TEST_F(RateUsTest, OnlyAtTheFurthestSatisfactionLevel) {
    struct Case {
        int unlocked, won;
        bool asks;
    } cases[] = {{25, 25, true}, {30, 25, false}, {26, 26, false}, {5, 5, true}, {4, 5, false}};
    for (const Case& c : cases) {
        NewRun(c.unlocked);
        auto* service = RateUsService::Instance.get();
        ASSERT_TRUE(service);
        EXPECT_EQ(service->WillShowRateUsPopup(c.won), c.asks) << c.unlocked << " " << c.won;
    }
    // The replay of a passed satisfaction level goes to the level end.
    NewRun(30);
    Win(25);
    EXPECT_EQ(Drive("wait-for popup GameEnded 8\n"), "");
    EXPECT_EQ(levelEnds, 1);
}

TEST_F(RateUsTest, NeverIsKeptForLaterRuns) {
    NewRun(5);
    Win(5);
    EXPECT_EQ(Drive("wait-for popup RateUs 5\nclick Never\nwait 1\n"), "");
    EXPECT_EQ(levelEnds, 1);

    NewRun(25);  // a new run: the prompt may show again, but the player said never
    EXPECT_FALSE(RateUsService::Instance->WillShowRateUsPopup(25));
    Win(25);
    EXPECT_EQ(Drive("wait-for popup GameEnded 8\n"), "");
    EXPECT_EQ(levelEnds, 1);
}

TEST_F(RateUsTest, RateAndTheBackKeyAlsoLeadToTheLevelEnd) {
    NewRun(25);
    Win(25);
    EXPECT_EQ(Drive("wait-for popup RateUs 5\n"), "");
    auto* popup = Sparkwell::UI::CanvasController::GetPopup<Sparkwell::UI::UI_RateUs>();
    ASSERT_TRUE(popup);
    EXPECT_TRUE(popup->HandleBackPressed());
    EXPECT_EQ(Drive("wait 1\n"), "");
    EXPECT_EQ(levelEnds, 1);

    NewRun(5);
    Win(5);
    EXPECT_EQ(Drive("wait-for popup RateUs 5\nclick Rate\nwait 1\n"), "");
    EXPECT_EQ(levelEnds, 1);
}

TEST_F(RateUsTest, TheSdkPromptRecordsWhenItWasOffered) {
    NewRun(1);
    engine::GameObject* hud = engine::Instantiate(Sparkwell::UI::RateUsHud::templateName);
    ASSERT_TRUE(hud);
    EXPECT_EQ(Drive("wait 0.5\nexpect text \"喜欢这个游戏吗？\"\n"), "");
    auto at = Sparkwell::Data::HCPlayerPrefs::GetDateTime(Sparkwell::UI::RateUsHud::offeredTimeKey,
                                                          Sparkwell::Data::DateTime{});
    EXPECT_NE(at, Sparkwell::Data::DateTime{});
    auto* component = hud->GetComponent<Sparkwell::UI::RateUsHud>();
    EXPECT_TRUE(component->ProcessBackButton());  // as Later
    EXPECT_FALSE(hud->activeSelf());
    EXPECT_FALSE(component->ProcessBackButton());
}

}  // namespace
