#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/platform/PreferenceStore.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
class PrefsDir : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("sparkwell-prefs-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
    }
    void TearDown() override {
        PreferenceStore::Close();
        fs::remove_all(dir);
    }
    void Write(const fs::path& p, const std::string& text) { std::ofstream(p) << text; }
    fs::path dir;
};
}  // namespace

TEST_F(PrefsDir, ValuesSurviveARestart) {
    PreferenceStore::Open(dir.string());
    PreferenceStore::SetInt("level", 7);
    PreferenceStore::SetFloat("volume", 0.25f);
    PreferenceStore::SetString("userData.dat", "{\"a\":1}");
    ASSERT_TRUE(PreferenceStore::Save());
    PreferenceStore::Close();
    PreferenceStore::Open(dir.string());
    EXPECT_EQ(PreferenceStore::GetInt("level"), 7);
    EXPECT_FLOAT_EQ(PreferenceStore::GetFloat("volume"), 0.25f);
    EXPECT_EQ(PreferenceStore::GetString("userData.dat"), "{\"a\":1}");
    EXPECT_EQ(PreferenceStore::GetInt("missing", 3), 3);
    EXPECT_EQ(PreferenceStore::GetInt("volume", -1), -1);  // wrong type reads as the default
    PreferenceStore::DeleteKey("level");
    EXPECT_FALSE(PreferenceStore::HasKey("level"));
    PreferenceStore::DeleteAll();
    EXPECT_EQ(PreferenceStore::Count(), 0u);
}

TEST_F(PrefsDir, SaveKeepsThePreviousFileAsBackup) {
    PreferenceStore::Open(dir.string());
    PreferenceStore::SetInt("n", 1);
    PreferenceStore::Save();
    PreferenceStore::SetInt("n", 2);
    PreferenceStore::Save();
    EXPECT_TRUE(fs::exists(dir / "prefs.json.bak"));
    EXPECT_FALSE(fs::exists(dir / "prefs.json.tmp"));
    PreferenceStore::Close();
    fs::remove(dir / "prefs.json");
    PreferenceStore::Open(dir.string());
    EXPECT_EQ(PreferenceStore::GetInt("n"), 1);
}

TEST_F(PrefsDir, CorruptFileIsRecoveredFromBackupAndKeptAside) {
    for (std::string bad : {std::string("{\"version\":1,\"values\":{\"n\":{\"type\":\"int\",\"va"), std::string("\x01\x02garbage")}) {
        PreferenceStore::Close();
        fs::remove_all(dir);
        PreferenceStore::Open(dir.string());
        PreferenceStore::SetInt("n", 5);
        PreferenceStore::Save();
        PreferenceStore::SetInt("n", 6);
        PreferenceStore::Save();  // prefs.json has 6, the backup 5
        PreferenceStore::Close();
        Write(dir / "prefs.json", bad);
        LogCapture log;
        PreferenceStore::Open(dir.string());
        EXPECT_EQ(PreferenceStore::GetInt("n"), 5);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "unreadable"));
        bool keptAside = false;
        for (auto& e : fs::directory_iterator(dir))
            if (e.path().filename().string().rfind("prefs.json.corrupt-", 0) == 0) {
                std::ifstream in(e.path());
                std::string text((std::istreambuf_iterator<char>(in)), {});
                keptAside = text == bad;
            }
        EXPECT_TRUE(keptAside);
    }
}

TEST_F(PrefsDir, BothFilesCorruptFallsBackToDefaults) {
    fs::create_directories(dir);
    Write(dir / "prefs.json", "nope");
    Write(dir / "prefs.json.bak", "[]");
    LogCapture log;
    PreferenceStore::Open(dir.string());
    EXPECT_EQ(PreferenceStore::Count(), 0u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "starting from defaults"));
    // The first save must not destroy the unreadable backup's evidence either: the main file was set aside.
    PreferenceStore::SetInt("x", 1);
    EXPECT_TRUE(PreferenceStore::Save());
    PreferenceStore::Close();
    PreferenceStore::Open(dir.string());
    EXPECT_EQ(PreferenceStore::GetInt("x"), 1);
}
