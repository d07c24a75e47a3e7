#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "app/DriveScript.h"
#include "app/DriveSession.h"
#include "engine/platform/PreferenceStore.h"
#include "game/Data/GameDataBase.h"
#include "game/HyperCasual/HapticFeedback.h"
#include "game/HyperCasual/Skins/SkinsData.h"

// The whole game through the drive session (as `sparkwell drive` runs it), on fresh saves in a folder
// of the test's own that survive from one run of the game to the next; the test starts the game.
class GameSavesTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("sparkwell-drive-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name() + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        engine::PreferenceStore::Open((dir_ / "data").string());
        Sparkwell::Data::GameDataBase::Unload();
        HyperCasual::Skins::SkinsData::Unload();
    }
    void TearDown() override {
        session.reset();
        HyperCasual::HapticFeedback::SetVibrator({});
        Sparkwell::Data::GameDataBase::Unload();
        HyperCasual::Skins::SkinsData::Unload();
        engine::PreferenceStore::Close();
        std::filesystem::remove_all(dir_);
    }
    // Runs drive steps: "" when they all held, else drive's message.
    std::string Drive(const std::string& text) {
        app::DriveScript script;
        std::string error = app::DriveScript::Parse(text, script);
        if (!error.empty()) return error;
        std::ostringstream out, err;
        session->Run(script, out, err);
        return err.str();
    }
    // Runs drive steps; the test fails with drive's message when one does not hold.
    void Steps(const std::string& text) {
        app::DriveScript script;
        ASSERT_EQ(app::DriveScript::Parse(text, script), "");
        std::ostringstream out, err;
        EXPECT_EQ(session->Run(script, out, err), 0) << err.str();
    }
    std::unique_ptr<app::DriveSession> session;
    std::filesystem::path dir_;

    // Drive steps shared by the screen tests: from the menu into level 1, just after the first frames.
    static constexpr const char* kIntoLevel1 =
        "click Play\n"
        "wait-for popup PreLevelPopup\n"
        "wait 0.5\n"
        "click PreLevelPopup/Play\n"
        "wait 1.1\n";
    // From there: jumps that fall off level 1, the revive declined, the level end up.
    static constexpr const char* kLoseLevel1 =
        "tap right\n"
        "wait 0.88\n"
        "tap right\n"
        "wait 0.5\n"
        "tap left\n"
        "wait 0.2\n"
        "tap left\n"
        "wait-for popup ReviveOffer 6\n"
        "key back\n"
        "wait-for popup GameEnded 10\n";
};

// The same with the game started at once.
class GameDrive : public GameSavesTest {
protected:
    void SetUp() override {
        GameSavesTest::SetUp();
        Open();
    }
    // A new run of the game on the saves as the last one left them.
    void Open() {
        session.reset();
        engine::PreferenceStore::Close();
        Sparkwell::Data::GameDataBase::Unload();
        HyperCasual::Skins::SkinsData::Unload();
        engine::PreferenceStore::Open((dir_ / "data").string());
        app::DriveSession::Options o;
        o.shotsDir = dir_.string();
        session = std::make_unique<app::DriveSession>(o);
    }
};
