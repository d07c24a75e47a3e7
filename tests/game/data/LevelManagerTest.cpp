/*
 * Checks how a level number becomes a file and how a manifest changes which levels count. The
 * fixture points the global resources root at a fresh temporary folder, so a test sees just the
 * level files and manifest it writes there. Tests that load levels go through the singleton
 * manager and capture the log, because a load reports trouble by returning no value, by logging,
 * or both. The root and the folder are put back after each fixture test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/Game/GameLevelManager.h"

using namespace Sparkwell::Game;
namespace fs = std::filesystem;

namespace {

// A resources root holding a few level files, restored to the real root afterwards.
class LevelManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        oldRoot_ = engine::Resources::Root();
        // This has to be a writable array: mkdtemp replaces the X's in place and returns a pointer
        // into it. The path member takes its own copy, which outlives the array.
        char tmpl[] = "/tmp/sparkwell-levels-XXXXXX";
        root_ = mkdtemp(tmpl);
        fs::create_directories(root_ / "GameLevels");
        engine::Resources::SetRoot(root_.string());
    }
    void TearDown() override {
        // The root is global to the process, so it is pointed back before the folder it names is
        // deleted.
        engine::Resources::SetRoot(oldRoot_);
        fs::remove_all(root_);
    }
    // Takes the name without its extension and replaces a file that is already there. The stream
    // is a temporary, closed at the end of the statement, so the text is on disk before the next
    // call looks for it.
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(root_ / "GameLevels" / (name + ".json")) << text;
    }
    std::string oldRoot_;
    fs::path root_;
};

const char* kLevel = R"({"uid": "abc", "blockData": [], "wallData": []})";

}  // namespace

TEST(LevelManager, ResourceNamesPadToThreeDigits) {
    EXPECT_EQ(GameLevelManager::LevelResourceName(1), "GameLevels/Level_001");
    EXPECT_EQ(GameLevelManager::LevelResourceName(42), "GameLevels/Level_042");
    EXPECT_EQ(GameLevelManager::LevelResourceName(267), "GameLevels/Level_267");
    EXPECT_EQ(GameLevelManager::LevelResourceName(1000), "GameLevels/Level_1000");
    EXPECT_EQ(GameLevelManager::LevelCnt, 267);
}

TEST_F(LevelManagerTest, ZeroBasedIndexReadsTheOneBasedFile) {
    Write("Level_001", "first");
    Write("Level_267", "last");
    engine::App app;
    GameLevelManager* m = GameLevelManager::Instance();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->gameObject()->name, "GameLevelManager (Singleton)");
    EXPECT_EQ(m->GetLevelTextAsset(0), "first");
    EXPECT_EQ(m->GetLevelTextAsset(266), "last");
    EXPECT_FALSE(m->GetLevelTextAsset(1).has_value());
    EXPECT_FALSE(m->GetLevelTextAsset(-1).has_value());
}

// LoadLevelData counts from one, unlike GetLevelTextAsset: 5 reads Level_005. A missing file and a
// malformed one both give no value, and just the logged error tells them apart.
TEST_F(LevelManagerTest, LoadingReportsMissingAndMalformedLevels) {
    Write("Level_005", kLevel);
    Write("Level_006", R"({"blockData": []})");
    engine::App app;
    GameLevelManager* m = GameLevelManager::Instance();
    engine::LogCapture log;
    auto five = m->LoadLevelData(5);
    ASSERT_TRUE(five.has_value());
    EXPECT_EQ(five->uid, "abc");
    EXPECT_TRUE(log.lines().empty());

    EXPECT_FALSE(m->LoadLevelData(7).has_value());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "No level with idx: 7"));
    EXPECT_FALSE(m->LoadLevelData(6).has_value());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "Level file GameLevels/Level_006 is malformed: wallData: required key missing"));
}

TEST_F(LevelManagerTest, TheManifestDecidesCountAndIdentity) {
    for (int n = 1; n <= 4; ++n)
        Write("Level_00" + std::to_string(n),
              R"({"uid": "u)" + std::to_string(n) + R"(", "blockData": [], "wallData": []})");
    EXPECT_EQ(GameLevelManager::LevelCount(), 4);  // no manifest: the run of files
    EXPECT_EQ(GameLevelManager::Manifest(), nullptr);
    // Lists three of the four files, and gives the second a uid that differs from the "u2" in its
    // file.
    Write("manifest", R"({"chapters": [{"id": "c"}], "levels": [
        {"name": "first", "uid": "u1", "chapter": "c", "mechanic": "m"},
        {"name": "second", "uid": "other", "chapter": "c", "mechanic": "m"},
        {"name": "third", "uid": "u3", "chapter": "c", "mechanic": "m"}]})");
    EXPECT_EQ(GameLevelManager::LevelCount(), 3);  // a file past the manifest is not a level
    ASSERT_NE(GameLevelManager::LevelInfo(3), nullptr);
    EXPECT_EQ(GameLevelManager::LevelInfo(3)->name, "third");
    EXPECT_EQ(GameLevelManager::LevelInfo(4), nullptr);
    // Level_004 is still there, yet the count drops from 3 to 2, as the gap at 3 ends it.
    fs::remove(root_ / "GameLevels" / "Level_003.json");
    EXPECT_EQ(GameLevelManager::LevelCount(), 2);  // an entry without its file does not ship

    engine::App app;
    engine::LogCapture log;
    // A uid that disagrees is worth a warning but does not stop the load. Level 1 agrees with its
    // entry, so the log stays at one line.
    EXPECT_TRUE(GameLevelManager::Instance()->LoadLevelData(2).has_value());
    EXPECT_TRUE(log.Contains(
        engine::LogLevel::Warning,
        "GameLevels/Level_002 has uid \"u2\" but the manifest names \"second\" with uid \"other\""));
    EXPECT_TRUE(GameLevelManager::Instance()->LoadLevelData(1).has_value());
    EXPECT_EQ(log.lines().size(), 1u);

    // Fills the gap again, so that the fallback below finds an unbroken run of four files.
    Write("Level_003", kLevel);
    Write("manifest", R"({"chapters": []})");
    EXPECT_EQ(GameLevelManager::Manifest(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "GameLevels/manifest is malformed: levels: required key missing"));
    EXPECT_EQ(GameLevelManager::LevelCount(), 4);  // falls back to the files
}
