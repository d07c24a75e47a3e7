#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/Commands.h"
#include "engine/core/Resources.h"

namespace {

struct Outcome {
    int code;
    std::string out, err;
};

Outcome Check(std::vector<std::string> paths, const std::string& resources = "") {
    app::CommandLine cl;
    cl.command = "check-levels";
    cl.paths = std::move(paths);
    cl.resourcesDir = resources;
    const std::string oldRoot = engine::Resources::Root();
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    int code = app::RunCheckLevels(cl);
    std::string out = testing::internal::GetCapturedStdout();
    std::string err = testing::internal::GetCapturedStderr();
    engine::Resources::SetRoot(oldRoot);
    return {code, out, err};
}

const std::string kFixtures = SPARKWELL_TEST_FIXTURES;

}  // namespace

TEST(CheckLevels, ReportsEachBadFileAndTheTotals) {
    Outcome o = Check({kFixtures});
    EXPECT_EQ(o.code, 1);
    const std::string bad = kFixtures + "/bad/";
    for (const char* line :
         {"missing_wallData.json: wallData: required key missing",
          "missing_spikes.json: blockData[1].botSpikes: required key missing",
          "four_stars.json: starData: at most 3 stars, found 4",
          "polygon_without_points.json: blockData[0].polygonPoints: required for a Polygon block",
          "wrong_type.json: blockData[0].colorIdx: expected an integer",
          "non_finite.json: wallData[0].position.x: not a finite 32-bit number",
          "truncated.json: not valid JSON"})
        EXPECT_NE(o.out.find(bad + line), std::string::npos) << line << "\n" << o.out;
    EXPECT_EQ(o.out.find("level_all_records"), std::string::npos);
    // Other suites keep sound level documents here too: everything outside bad/ must pass.
    int good = 0, broken = 0;
    for (const auto& e : std::filesystem::recursive_directory_iterator(kFixtures))
        if (e.is_regular_file() && e.path().extension() == ".json")
            ++(e.path().parent_path().filename() == "bad" ? broken : good);
    EXPECT_GT(good, 0);
    const std::string totals = std::to_string(good) + " passed, " + std::to_string(broken) + " failed\n";
    EXPECT_TRUE(o.out.ends_with("\n" + totals)) << o.out;
}

TEST(CheckLevels, GoodFilesPassAndTheLastLineSaysSo) {
    Outcome o = Check({kFixtures + "/level_minimal.json", kFixtures + "/level_all_records.json"});
    EXPECT_EQ(o.code, 0);
    EXPECT_EQ(o.out, "2 passed, 0 failed\n");
}

TEST(CheckLevels, UnreadablePathStopsWithOneLine) {
    Outcome o = Check({kFixtures + "/level_minimal.json", "/nonexistent/levels"});
    EXPECT_EQ(o.code, 2);
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(o.err, "sparkwell: cannot read '/nonexistent/levels': no such file or directory\n");
}

TEST(CheckLevels, DefaultsToTheGameLevelsResourceFolder) {
    char tmpl[] = "/tmp/sparkwell-res-XXXXXX";
    std::filesystem::path root = mkdtemp(tmpl);
    std::filesystem::create_directories(root / "GameLevels");
    std::filesystem::copy_file(kFixtures + "/level_minimal.json", root / "GameLevels" / "Level_001.json");
    std::filesystem::copy_file(kFixtures + "/bad/four_stars.json", root / "GameLevels" / "Level_002.json");
    Outcome o = Check({}, root.string());
    EXPECT_EQ(o.code, 1);
    EXPECT_NE(o.out.find("Level_002.json: starData: at most 3 stars"), std::string::npos) << o.out;
    EXPECT_NE(o.out.find("1 passed, 1 failed"), std::string::npos);
    std::filesystem::remove_all(root / "GameLevels");
    Outcome missing = Check({}, root.string());
    EXPECT_EQ(missing.code, 2);
    std::filesystem::remove_all(root);
}
