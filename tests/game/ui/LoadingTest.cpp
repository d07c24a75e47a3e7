#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "app/DriveScript.h"
#include "app/DriveSession.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/ui/Text.h"
#include "game/Content/GameScene.h"
#include "game/Content/LoadingScene.h"
#include "game/Data/GameDataBase.h"
#include "game/UI/CanvasController.h"
#include "game/UI/Loading.h"
#include "tests/game/ui/GameDriveFixture.h"

namespace {
namespace fs = std::filesystem;

class LoadingScreen : public GameSavesTest {};
}  // namespace

// The game opens on the loading screen, which cycles its text and holds for 2 s before the game
// scene takes over and opens what the flow says (the menu).
TEST_F(LoadingScreen, HoldsTwoSecondsThenTheGameOpensItsMenu) {
    session = std::make_unique<app::DriveSession>(app::DriveSession::Options{});
    session->Frames(1);
    auto* app = engine::App::current();
    ASSERT_TRUE(app);
    EXPECT_EQ(app->activeSceneName(), Sparkwell::Content::LoadingScene::kSceneName);
    auto* loading = engine::Scene::current()->FindObjectOfType<Sparkwell::UI::Loading>();
    ASSERT_TRUE(loading && loading->loadingText);
    std::set<std::string> texts;
    int frames = 1;
    while (app->activeSceneName() == Sparkwell::Content::LoadingScene::kSceneName && frames < 600) {
        if (loading) texts.insert(loading->loadingText->text);
        session->Frames(1);
        ++frames;
    }
    // Two seconds at 60 frames a second, then the activation on the next frame.
    EXPECT_GE(frames, 120);
    EXPECT_LE(frames, 124);
    EXPECT_EQ(texts.size(), 5u);
    EXPECT_EQ(app->activeSceneName(), Sparkwell::Content::GameScene::kSceneName);
    session->Frames(2);
    using CC = Sparkwell::UI::CanvasController;
    if (CC::HasScreen(CC::Panels::Menu))
        EXPECT_TRUE(CC::IsShown(CC::Panels::Menu));
    else
        EXPECT_TRUE(CC::IsShown(CC::Panels::Game));
}

// The shipped flow through levels 1 to 3 and their level ends finds every screen it opens.
TEST_F(LoadingScreen, LevelsOneToThreeOpenNoMissingScreen) {
    std::ifstream in(std::string(SPARKWELL_TEST_FIXTURES) + "/../flows/levels_1_to_3.drive");
    ASSERT_TRUE(in);
    std::stringstream text;
    text << in.rdbuf();
    app::DriveScript script;
    ASSERT_EQ(app::DriveScript::Parse(text.str(), script), "");
    engine::LogCapture log;
    session = std::make_unique<app::DriveSession>(app::DriveSession::Options{});
    std::ostringstream out, err;
    EXPECT_EQ(session->Run(script, out, err), 0) << err.str();
    EXPECT_FALSE(log.Contains("No panel with name: "));
    EXPECT_FALSE(log.Contains("No Popup with name: "));
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, ""));
}
