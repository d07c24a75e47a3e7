/*
 * Drives the menu screens through scripted clicks, key presses and waits, then inspects the live
 * scene, the player data and the saved files. Scores are written to the player data before the
 * grid is opened, so that the grid has unlocked levels and stars to show. Layout tests compare
 * world rectangles with half a unit of tolerance, while the flow tests check which panel, popup
 * and level state each step leads to. Some tests open a second session to see what outlives the
 * first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "app/DriveSession.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/Data/GameDataBase.h"
#include "game/Data/GameManager.h"
#include "game/Game/GameLevel.h"
#include "game/Game/GameLevelManager.h"
#include "game/HyperCasual/HapticFeedback.h"
#include "game/HyperCasual/Skins/SkinsData.h"
#include "game/Sound/SoundManager.h"
#include "game/UI/CanvasController.h"
#include "game/UI/UI_LevelElement.h"
#include "game/UI/UI_Levels.h"
#include "tests/game/ui/GameDriveFixture.h"

namespace {
namespace fs = std::filesystem;
using Sparkwell::Data::GameDataBase;
using Sparkwell::UI::CanvasController;

using Menus = GameDrive;

}  // namespace

TEST_F(Menus, TheGridStartsUnlockedLevelsOnlyAndTheBackKeyLeadsHome) {
    Steps(
        "wait-for panel Menu\n"
        "click Levels\n"
        "wait-for panel Levels 6\n"  // after the in-scene interstitial
        "wait 0.5\n");
    // The matching check on level 1 below shows that the name pattern is right, so an empty result
    // here means locked and not misspelled.
    EXPECT_TRUE(session->FindClickable("LevelButton_2/Button").empty()) << "a locked level has no button";
    EXPECT_FALSE(session->FindClickable("LevelButton_1/Button").empty());
    Steps(
        "click LevelButton_1/Button\n"
        "wait-for popup PreLevelPopup\n"
        "wait 0.5\n"
        "click PreLevelPopup/Play\n"
        "wait 0.6\n"
        "expect level 1\n"
        "expect state Normal\n");
    // The running level is cleared and the grid opened directly, so the back-key steps start from
    // the Levels panel without passing through a pause or a level end.
    auto* gm = Sparkwell::Data::GameManager::Instance();
    gm->CleanupScene();
    CanvasController::Open(CanvasController::Panels::Levels);
    // The first back key leads from the grid to the menu, the second opens the Quit popup and the
    // third closes that popup again without leaving the game.
    Steps(
        "wait 0.3\n"
        "key back\n"
        "wait 0.3\n"
        "expect panel Menu\n"
        "expect popup none\n"
        "key back\n"
        "wait-for popup Quit\n"
        "key back\n"
        "wait 0.6\n"
        "expect popup none\n"
        "expect panel Menu\n");
}

TEST_F(Menus, SettingsActAtOnceAndSurviveARestart) {
    // Effects are collected here in place of a real vibration. The single entry expected later
    // means that the clicks on Music and Sound add none of their own.
    std::vector<HyperCasual::HapticFeedback::Effect> felt;
    HyperCasual::HapticFeedback::SetVibrator(
        [&](HyperCasual::HapticFeedback::Effect e) { felt.push_back(e); });
    Steps(
        "wait-for panel Menu\n"
        "click Settings\n"
        "wait-for popup Settings\n"
        "wait 0.5\n");
    auto* sound = Sparkwell::Sound::SoundManager::Instance();
    ASSERT_TRUE(sound && sound->musicSource);
    // The music must be playing first, otherwise its silence after the click would prove nothing.
    EXPECT_TRUE(sound->musicSource->isPlaying());
    Steps(
        "click Music\n"
        "click Vibration\n"
        "click Sound\n"
        "wait 0.2\n");
    EXPECT_FALSE(sound->musicSource->isPlaying()) << "the music stops at once";
    EXPECT_EQ(felt.size(), 1u) << "switching vibration on is felt";
    auto& pd = GameDataBase::PlayerData();
    EXPECT_FALSE(pd.musicEnabled());
    EXPECT_FALSE(pd.soundEnabled());
    EXPECT_TRUE(pd.vibrateEnabled());
    Steps(
        "click Content/Close\n"
        "wait 0.6\n"
        "key back\n"
        "wait-for popup Quit\n"
        "click Yes\n");
    EXPECT_TRUE(session->quit());

    // The game was quit through its own popup, so what the new session reads is what the first one
    // stored. The player data is fetched again instead of reusing the earlier reference.
    Open();
    Steps("wait-for panel Menu\n");
    auto& again = GameDataBase::PlayerData();
    EXPECT_FALSE(again.musicEnabled());
    EXPECT_FALSE(again.soundEnabled());
    EXPECT_TRUE(again.vibrateEnabled());
    EXPECT_FALSE(Sparkwell::Sound::SoundManager::Instance()->musicSource->isPlaying())
        << "no music at the next start";
}

TEST_F(Menus, TheGridRecyclesTwentyButtonsAndShowsEachLevelsStars) {
    auto& pd = GameDataBase::PlayerData();
    const int levels = Sparkwell::Game::GameLevelManager::LevelCount();
    // The grid keeps 20 buttons, so with at least 24 levels some buttons must be reused while
    // scrolling.
    ASSERT_GE(levels, 24);
    bool s = false, st = false;
    // Stars cycle through 0, 1, 2, 3 by zero-based index, which makes neighbouring levels differ.
    // A reused button that kept its old stars would then usually show a wrong count.
    for (int i = 0; i < levels; ++i) pd.SetHighscore(i, 100, i % 4, s, st);
    pd.RefreshUnlockedLevel();
    Steps(
        "wait-for panel Menu\n"
        "click Levels\n"
        "wait-for panel Levels 6\n"
        "wait 0.5\n");
    auto* grid = CanvasController::GetPanel<Sparkwell::UI::UI_Levels>();
    ASSERT_TRUE(grid);
    std::set<int> seen;
    // One row's height plus the gap. Scrolling by this much with a frame in between lets the grid
    // rebind its buttons before each look, and no row is skipped.
    const float step = grid->elementSize.y + grid->spacing.y;
    for (float y = 0; y < grid->content->size().y; y += step) {
        grid->content->SetAnchoredPosition({0, y});
        session->Frames(1);
        EXPECT_EQ(grid->elements.size(), 20u);
        for (auto& e : grid->elements) {
            if (!e || !e->gameObject()->activeSelf()) continue;
            const std::string name = e->gameObject()->name;
            // Names count from 1 and indices from 0: "LevelButton_7" gives index 6, which must
            // show 6 % 4 = 2 filled stars and the text "7".
            const int level = std::stoi(name.substr(name.find('_') + 1)) - 1;
            seen.insert(level);
            int filled = 0;
            for (auto& star : e->stars) filled += star->sprite == e->starFilled ? 1 : 0;
            EXPECT_EQ(filled, level % 4 > 3 ? 3 : level % 4) << name;
            EXPECT_EQ(e->text->text, std::to_string(level + 1));
        }
    }
    EXPECT_EQ(static_cast<int>(seen.size()), levels) << "every shipped level was shown";
    // Together with the count above, this shows that the seen indices run from 0 to the last level
    // without a gap.
    EXPECT_EQ(*seen.rbegin(), levels - 1);
}

// Scrolled to its end, each grid (levels, skins) shows its last row above the banner's strip.
TEST_F(Menus, TheGridsEndClearsTheBanner) {
    auto& pd = GameDataBase::PlayerData();
    bool s = false, st = false;
    for (int i = 0; i < Sparkwell::Game::GameLevelManager::LevelCount(); ++i)
        pd.SetHighscore(i, 100, 3, s, st);
    pd.RefreshUnlockedLevel();
    Steps("wait-for panel Menu\n");
    for (const char* panel : {"Levels", "Skins"}) {
        SCOPED_TRACE(panel);
        Steps(std::string("click ") + panel + "\nwait-for panel " + panel + " 6\nwait 0.5\n");
        engine::GameObject* screen = engine::Scene::current()->Find(panel);
        ASSERT_TRUE(screen);
        engine::Transform* gridObject = screen->transform()->Find("Grid");
        auto* grid = gridObject ? gridObject->gameObject()->GetComponent<engine::ScrollRect>() : nullptr;
        ASSERT_TRUE(grid && grid->content);
        auto* viewport = gridObject->gameObject()->GetComponent<engine::RectTransform>();
        // The offset that brings the content's end to the window's end is the content height minus
        // the window height: 3000 high content in a 1200 high window scrolls by 1800.
        grid->content->SetAnchoredPosition({0, grid->content->size().y - viewport->size().y});
        session->Frames(2);
        auto* banner = engine::Scene::current()->Find("SimulatedBanner");
        ASSERT_TRUE(banner && banner->activeInHierarchy()) << "the menus show the banner";
        engine::Rect strip = banner->GetComponent<engine::RectTransform>()->worldRect();
        engine::Rect view = viewport->worldRect();
        // World y grows upwards, so y plus height is the banner's top edge and the window's y is
        // its bottom edge.
        EXPECT_GE(view.y, strip.y + strip.height - 0.5f) << "the grid's window ends above the banner";
        float lowest = 1e9f;
        // Inactive children are skipped, since pooled buttons that are switched off may lie
        // anywhere.
        for (engine::Transform* child : grid->content->children())
            if (child->gameObject()->activeSelf())
                if (auto* rt = child->gameObject()->GetComponent<engine::RectTransform>())
                    lowest = std::min(lowest, rt->worldRect().y);
        EXPECT_GE(lowest, view.y - 0.5f) << "the last row is inside the window";
        // Back to the menu, because the next round clicks a menu button to open its panel.
        Steps("key back\nwait-for panel Menu 6\nwait 0.5\n");
    }
}

// A landscape window (a full screen on a desktop display) keeps the portrait menu apart: its title,
// level label and buttons do not overlap and all lie on the screen.
TEST_F(GameSavesTest, TheMenuKeepsApartOnALandscapeWindow) {
    // The window size is an option of the session, so this test builds its own session instead of
    // using one that is already open.
    app::DriveSession::Options o;
    o.width = 1280;
    o.height = 720;
    session = std::make_unique<app::DriveSession>(o);
    Steps("wait-for panel Menu\nwait 0.5\n");
    engine::GameObject* menu = engine::Scene::current()->Find("Menu");
    ASSERT_TRUE(menu);
    std::vector<std::pair<std::string, engine::Rect>> parts;
    for (const char* name : {"Title", "Subtitle", "LevelLabel", "Play", "Levels", "Skins", "Settings"}) {
        engine::Transform* t = menu->transform()->Find(name);
        ASSERT_TRUE(t) << name;
        parts.emplace_back(name, t->gameObject()->GetComponent<engine::RectTransform>()->worldRect());
    }
    for (size_t i = 0; i < parts.size(); ++i) {
        const engine::Rect& a = parts[i].second;
        EXPECT_GE(a.x, -0.5f) << parts[i].first;
        EXPECT_GE(a.y, -0.5f) << parts[i].first;
        EXPECT_LE(a.x + a.width, 1280.5f) << parts[i].first;
        EXPECT_LE(a.y + a.height, 720.5f) << parts[i].first;
        // Starting at i + 1 compares each pair once and no part with itself.
        for (size_t j = i + 1; j < parts.size(); ++j) {
            const engine::Rect& b = parts[j].second;
            // Two rectangles are apart when one ends before the other begins on either axis. With
            // a half-unit tolerance, a right edge at 150 and a left edge at 149.6 still count as
            // apart, while 149 counts as an overlap.
            bool apart = a.x + a.width <= b.x + 0.5f || b.x + b.width <= a.x + 0.5f ||
                         a.y + a.height <= b.y + 0.5f || b.y + b.height <= a.y + 0.5f;
            EXPECT_TRUE(apart) << parts[i].first << " overlaps " << parts[j].first;
        }
    }
}

TEST_F(Menus, ReachingTheMenuRecordsTheLevelsCompleted) {
    auto& pd = GameDataBase::PlayerData();
    bool s = false, st = false;
    for (int i = 0; i < 3; ++i) pd.SetHighscore(i, 100, 1, s, st);
    // The scores go into the preferences and the preferences to storage before the game is opened
    // again, so that the new session can find them on its way to the menu.
    pd.SaveData();
    engine::PreferenceStore::Save();
    Open();
    Steps("wait-for panel Menu\n");
    EXPECT_EQ(engine::PreferenceStore::GetInt("Stat_Total_complete_level"), 3);
}

// Every button of the pause popup sits inside its window (the close button was once placed by the
// screen's corner, half off the screen).
TEST_F(Menus, PauseButtonsLieInsideTheWindow) {
    Steps(std::string("wait-for panel Menu\n") + kIntoLevel1 +
          "tap right\nwait 1\nkey back\nwait-for popup Pause\nwait 0.5\n");
    engine::GameObject* pause = engine::Scene::current()->Find("Pause");
    ASSERT_TRUE(pause);
    engine::Transform* window = pause->transform()->Find("Frame/Window");
    ASSERT_TRUE(window);
    engine::Rect w = window->gameObject()->GetComponent<engine::RectTransform>()->worldRect();
    for (const char* name : {"Resume", "Replay", "Home", "Close"}) {
        auto found = session->FindClickable("Pause/" + std::string(name));
        // Exactly one match is required, so the rectangle measured below surely belongs to the
        // button named.
        ASSERT_EQ(found.size(), 1u) << name;
        engine::Rect b = found[0]->gameObject()->GetComponent<engine::RectTransform>()->worldRect();
        EXPECT_GE(b.x, w.x - 0.5f) << name;
        EXPECT_GE(b.y, w.y - 0.5f) << name;
        EXPECT_LE(b.x + b.width, w.x + w.width + 0.5f) << name;
        EXPECT_LE(b.y + b.height, w.y + w.height + 0.5f) << name;
    }
    // Close must also resume the level: the popup is gone and the state is back to Normal.
    Steps("click Pause/Close\nwait 1\nexpect popup none\nexpect state Normal\n");
}

// The level is left twice, first by Replay and then by Home, with a pause before each. Replay
// passes through the pre-level popup again, so Play has to be clicked a second time.
TEST_F(Menus, PauseHomeAbandonsTheMissionAndReplayStartsTheLevelAgain) {
    Steps(
        "wait-for panel Menu\n"
        "wait 1.5\n"  // the publisher SDK gets ready
        "click Play\n"
        "wait-for popup PreLevelPopup\n"
        "wait 0.5\n"
        "click PreLevelPopup/Play\n"
        "wait 1.1\n"
        "tap right\n"
        "wait 1\n"
        "key back\n"
        "wait-for popup Pause\n"
        "wait 0.5\n"
        "click Replay\n"
        "wait-for popup PreLevelPopup 6\n"  // the boosters are offered again
        "wait 0.5\n"
        "click PreLevelPopup/Play\n"
        "wait-for popup none 6\n"
        "wait 0.5\n"
        "expect level 1\n"
        "expect state Normal\n"
        "key back\n"
        "wait-for popup Pause\n"
        "wait 0.5\n"
        "click Home\n"
        "wait-for panel Menu 6\n"
        "expect popup none\n");
    // The log holds one JSON object per line. Reading the event with an empty default lets lines
    // without that key pass uncounted instead of throwing.
    std::ifstream in(dir_ / "data" / "analytics.jsonl");
    int abandoned = 0;
    for (std::string line; std::getline(in, line);)
        abandoned += nlohmann::json::parse(line).value("event", "") == "missionAbandoned" ? 1 : 0;
    // One abandoned mission for Replay and one for Home.
    EXPECT_EQ(abandoned, 2);
    // Home is chosen while the game is paused, so the pause must be lifted on the way out or it
    // would carry over into the menu.
    EXPECT_FALSE(Sparkwell::Data::GameManager::Instance()->paused());
}
