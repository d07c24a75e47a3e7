#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/LevelSession.h"
#include "engine/core/Resources.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/PreferenceStore.h"
#include "game/Data/GameDataBase.h"
#include "game/Game/GameLevel.h"
#include "game/Game/PlayerController.h"

// A fresh data directory and a headless session per test.
class PlaySession : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("sparkwell-play-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        engine::PreferenceStore::Open(dir_.string());
        Sparkwell::Data::GameDataBase::Unload();
        oldRoot_ = engine::Resources::Root();
        session = std::make_unique<app::LevelSession>();
    }
    void TearDown() override {
        session.reset();
        engine::Resources::SetRoot(oldRoot_);
        Sparkwell::Data::GameDataBase::Unload();
        engine::PreferenceStore::Close();
        std::filesystem::remove_all(dir_);
    }
    // Loads a document given as JSON text; fails the test when it does not load.
    void Load(const std::string& json) {
        auto parsed = Sparkwell::Game::GameLevelData::TryParse(json);
        ASSERT_TRUE(parsed) << parsed.error;
        std::string err;
        ASSERT_TRUE(session->LoadData(*parsed.data, "Test", err)) << err;
    }
    // Loads the document as level 1 of a temporary resources root: a numbered level, which records
    // progress (a document loaded as a file never does).
    void LoadNumbered(const std::string& json) {
        auto root = dir_ / "resources";
        std::filesystem::create_directories(root / "GameLevels");
        std::error_code ec;
        std::filesystem::copy_file(std::filesystem::path(oldRoot_) / "GameSettings.json",
                                   root / "GameSettings.json",
                                   std::filesystem::copy_options::overwrite_existing, ec);
        std::ofstream(root / "GameLevels" / "Level_001.json") << json;
        engine::Resources::SetRoot(root.string());
        std::string err;
        ASSERT_TRUE(session->LoadLevel(1, err)) << err;
    }
    Sparkwell::Game::GameLevel* level() { return session->level(); }
    Sparkwell::Game::PlayerController* player() { return level()->player.get(); }
    // Runs until the given unscaled time (seconds since the level was created).
    app::LevelSession::Outcome RunTo(double seconds) { return session->Run(seconds); }

    std::unique_ptr<app::LevelSession> session;

private:
    std::filesystem::path dir_;
    std::string oldRoot_;
};
