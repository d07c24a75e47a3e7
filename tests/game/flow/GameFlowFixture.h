#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/LevelSession.h"
#include "engine/core/Resources.h"
#include "engine/platform/PreferenceStore.h"
#include "game/Data/GameDataBase.h"
#include "game/Data/GameManager.h"
#include "game/Game/CameraFocus.h"
#include "game/Game/GameLevel.h"
#include "game/Game/PlayerController.h"

// The game as it runs (game scene, canvas controller, game manager) headless, with fresh saves in
// a temporary directory per test.
class GameFlowFixture : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("sparkwell-flow-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        engine::PreferenceStore::Open((dir_ / "data").string());
        Sparkwell::Data::GameDataBase::Unload();
        oldRoot_ = engine::Resources::Root();
    }
    void TearDown() override {
        session.reset();
        Sparkwell::Data::GameDataBase::Unload();
        engine::PreferenceStore::Close();
        engine::Resources::SetRoot(oldRoot_);
        std::filesystem::remove_all(dir_);
    }

    // Builds the game scene; the game manager's start-up runs here.
    void StartGame(int width = 540, int height = 960) {
        app::LevelSession::Options o;
        o.gameFlow = true;
        o.screenWidth = width;
        o.screenHeight = height;
        session = std::make_unique<app::LevelSession>(o);
    }
    // Starts a level from a document through the game manager.
    void Play(const std::string& json) {
        auto parsed = Sparkwell::Game::GameLevelData::TryParse(json);
        ASSERT_TRUE(parsed) << parsed.error;
        std::string err;
        ASSERT_TRUE(session->LoadData(*parsed.data, "Test", err)) << err;
    }
    // Makes the documents the numbered levels 1, 2, … of a temporary resources root.
    void InstallLevels(const std::vector<std::string>& docs) {
        auto root = dir_ / "resources";
        std::filesystem::create_directories(root / "GameLevels");
        std::error_code ec;
        std::filesystem::copy_file(std::filesystem::path(oldRoot_) / "GameSettings.json",
                                   root / "GameSettings.json", ec);
        for (size_t i = 0; i < docs.size(); ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "Level_%03zu.json", i + 1);
            std::ofstream(root / "GameLevels" / name) << docs[i];
        }
        engine::Resources::SetRoot(root.string());
    }

    static Sparkwell::Data::GameManager* manager() { return Sparkwell::Data::GameManager::Existing(); }
    Sparkwell::Game::GameLevel* level() { return session->level(); }
    Sparkwell::Game::PlayerController* player() { return level()->player.get(); }
    Sparkwell::Game::CameraFocus* focus() { return player()->cameraFocus(); }
    // Frames of 1/60 s until `seconds` of unscaled time since the level was created.
    void RunTo(double seconds) { session->StepUntil(seconds); }

    std::unique_ptr<app::LevelSession> session;

private:
    std::filesystem::path dir_;
    std::string oldRoot_;
};
