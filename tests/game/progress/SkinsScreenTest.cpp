#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "app/DriveSession.h"
#include "tests/game/ui/GameDriveFixture.h"
#include "engine/core/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Data/GameDataBase.h"
#include "game/Data/GameManager.h"
#include "game/Game/GameLevel.h"
#include "game/Game/PlayerController.h"
#include "game/HyperCasual/Skins/SkinsData.h"
#include "game/HyperCasual/Skins/SkinsState.h"
#include "game/UI/CanvasController.h"

namespace {
namespace fs = std::filesystem;

// The skins panel, past the loading screen.
class SkinsScreen : public GameDrive {
protected:
    void SetUp() override {
        GameDrive::SetUp();
        session->Frames(60 * 4);
    }
};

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
    session->Frames(2);
    ASSERT_TRUE(gm->currentLevel && gm->currentLevel->player);
    EXPECT_EQ(AccessoryNames(gm->currentLevel->player.get()), std::vector<std::string>{"Flame"});
}
