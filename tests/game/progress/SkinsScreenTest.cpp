/*
 * Drives the running game through scripted steps to check the skins panel and the announcement of
 * a newly earned skin. One test opens the panel, reads a locked skin's condition, picks an open
 * skin and starts a level to see it worn. The other seeds a statistic just short of its goal and
 * wins a level twice. Steps run in order against the live session, so each script relies on the
 * screen the previous one left.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "app/DriveSession.h"
#include "engine/core/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "game/Data/GameDataBase.h"
#include "game/Data/GameManager.h"
#include "game/Game/GameLevel.h"
#include "game/Game/PlayerController.h"
#include "game/HyperCasual/Skins/SkinUnlockedButton.h"
#include "game/HyperCasual/Skins/SkinsData.h"
#include "game/HyperCasual/Skins/SkinsState.h"
#include "game/UI/CanvasController.h"
#include "tests/game/ui/GameDriveFixture.h"

namespace {
namespace fs = std::filesystem;

// The skins panel, past the loading screen.
class SkinsScreen : public GameDrive {
protected:
    // The base set-up must come first, since it provides the session; 240 frames then carry it
    // past loading.
    void SetUp() override {
        GameDrive::SetUp();
        session->Frames(60 * 4);
    }
};

// Inactive children are searched too, and renderers without a sprite are skipped, so the result
// lists only accessories that have something to draw.
std::vector<std::string> AccessoryNames(Sparkwell::Game::PlayerController* player) {
    std::vector<std::string> names;
    for (auto* sr : player->gameObject()->GetComponentsInChildren<engine::SpriteRenderer>(true))
        if (sr->gameObject()->name == "Accessory" && sr->sprite()) names.push_back(sr->sprite()->name);
    return names;
}

}  // namespace

TEST_F(SkinsScreen, LockedSkinsTellTheirConditionAndAChosenSkinPlaysTheNextLevel) {
    using Sparkwell::UI::CanvasController;
    HyperCasual::Skins::SkinsState::SetHasNewSkins(true);
    CanvasController::Open(CanvasController::Panels::Skins);
    // No frame is stepped between opening the panel and this check, so the flag has to be cleared
    // during Open itself.
    EXPECT_FALSE(HyperCasual::Skins::SkinsState::HasNewSkins()) << "seen once the screen shows";
    Steps(
        "wait 0.3\n"
        "expect panel Skins\n"
        "expect text \"2/13\"\n"
        "shot skins.png\n"
        "click cap\n"
        "wait 0.6\n"
        "expect text \"通过第5关\"\n"
        "expect text \"0/5\"\n"
        "click Content/Close\n"
        "wait 0.6\n"
        "click ember\n"
        "wait 0.2\n");
    EXPECT_EQ(engine::PreferenceStore::GetString("current_skin_id"), "ember");
    EXPECT_TRUE(fs::exists(dir_ / "skins.png"));

    auto* gm = Sparkwell::Data::GameManager::Instance();
    gm->StartSelectedLevel();
    // The level and its player are read only after two frames have passed since the start was
    // requested.
    session->Frames(2);
    ASSERT_TRUE(gm->currentLevel && gm->currentLevel->player);
    EXPECT_EQ(AccessoryNames(gm->currentLevel->player.get()), std::vector<std::string>{"Flame"});
}

// A win that completes a skin's condition announces that skin on the level end, once.
TEST_F(GameDrive, TheLevelEndAnnouncesANewSkinOnce) {
    // Seeded before Open() so the game starts with 98; the win then has to light at least two
    // blocks to reach 100.
    engine::PreferenceStore::SetInt("Stat_Total_light_blocks", 98);  // the scarf: light 100 blocks
    engine::PreferenceStore::Save();
    Open();
    const std::string winLevel1 =
        "wait-for popup PreLevelPopup\n"
        "wait 0.5\n"
        "click PreLevelPopup/Play\n"
        "wait 1.1\n"
        "tap right\n"
        "wait 0.88\n"
        "tap right\n"
        "wait 0.88\n"
        "tap right\n"
        "wait-for popup GameEnded 12\n"
        "wait 1\n";
    Steps("wait-for panel Menu\nclick Play\n" + winLevel1 + "expect text \"新角色解锁！\"\n");
    auto* announce = engine::Scene::current()->FindObjectOfType<HyperCasual::Skins::SkinUnlockedButton>();
    ASSERT_TRUE(announce && announce->icon);
    const auto* scarf = HyperCasual::Skins::SkinsData::Instance()->Find("scarf");
    ASSERT_TRUE(scarf && scarf->iconCircle);
    // The button must show the very sprite held by the skin's data, in its circle style.
    EXPECT_EQ(announce->icon->sprite, scarf->iconCircle);
    EXPECT_TRUE(scarf->Unlocked());

    // The same script plays the level again after Retry. The total is still past 100, but the
    // scarf is already unlocked, so no button may appear.
    Steps("click GameEnded/Retry\n" + winLevel1);
    EXPECT_FALSE(engine::Scene::current()->FindObjectOfType<HyperCasual::Skins::SkinUnlockedButton>())
        << "announced once";
}
