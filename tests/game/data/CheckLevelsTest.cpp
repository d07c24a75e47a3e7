/*
 * Runs the check-levels command in-process and checks its exit code and the text it prints. Code 0
 * means that everything passed, 1 that a level, a manifest or a folder failed, and 2 that the
 * input could not be read. The tests feed it the shared fixtures, temporary folders with levels
 * altered in a single way, and the levels that ship. The unplayable levels also go through the sim
 * command, which must refuse them with the same reason, so the wording of messages is part of what
 * is checked.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "app/Commands.h"
#include "engine/core/Resources.h"

namespace {

struct Outcome {
    int code;
    std::string out, err;
};

// Calls the command as if these arguments had been parsed from a command line. With no paths the
// command falls back to the GameLevels folder under the resource root.
Outcome Check(std::vector<std::string> paths, const std::string& resources = "") {
    app::CommandLine cl;
    cl.command = "check-levels";
    cl.paths = std::move(paths);
    cl.resourcesDir = resources;
    // The resource root is shared by the whole process, so it is put back afterwards; otherwise a
    // temporary root could carry over into later tests.
    const std::string oldRoot = engine::Resources::Root();
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    int code = app::RunCheckLevels(cl);
    // Fetching the text also ends the capture. That must happen before the next capture starts,
    // since GoogleTest permits one per stream at a time.
    std::string out = testing::internal::GetCapturedStdout();
    std::string err = testing::internal::GetCapturedStderr();
    engine::Resources::SetRoot(oldRoot);
    return {code, out, err};
}

const std::string kFixtures = SPARKWELL_TEST_FIXTURES;
using nlohmann::json;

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
    EXPECT_NE(
        o.out.find(kFixtures + "/unplayable/level_minimal.json: blockData[0].boxSize: a Box block needs a "
                               "width and a height above 0, found (0, 0)\n"),
        std::string::npos)
        << o.out;
    // A level that passes gets no line of its own and shows up only in the totals.
    EXPECT_EQ(o.out.find("level_all_records"), std::string::npos);
    // Other suites keep sound level documents here too: everything outside bad/ and unplayable/ must pass.
    int good = 0, broken = 0;
    // The expected totals are counted from the folder, so adding a fixture needs no change here.
    for (const auto& e : std::filesystem::recursive_directory_iterator(kFixtures))
        if (e.is_regular_file() && e.path().extension() == ".json") {
            // Only the name of the direct parent folder decides, so a file in a subfolder of bad/
            // would be counted as good.
            std::string folder = e.path().parent_path().filename().string();
            ++(folder == "bad" || folder == "unplayable" ? broken : good);
        }
    EXPECT_GT(good, 0);
    const std::string totals = std::to_string(good) + " passed, " + std::to_string(broken) + " failed\n";
    // The leading newline pins the start of the last line; without it an expected "3 passed" would
    // also match "13 passed".
    EXPECT_TRUE(o.out.ends_with("\n" + totals)) << o.out;
}

namespace {

// Parses the file again on each call, so a change made for one case cannot reach the next.
json ThreeBlocksDoc() {
    std::ifstream in(kFixtures + "/three_blocks.json");
    return json::parse(in);
}

json Outline(std::initializer_list<std::pair<float, float>> points) {
    json a = json::array();
    for (auto [x, y] : points) a.push_back({{"x", x}, {"y", y}});
    return a;
}

// One way to spoil the sound document: the file name without its extension, the edit to make, and
// the exact text expected after the path.
struct Unplayable {
    const char* file;
    std::function<void(json&)> change;
    std::string reason;
};

}  // namespace

// Documents that read but cannot be played: each gets its own line with the key path and the reason,
// and `sim` refuses it with the same reason.
TEST(CheckLevels, RefusesLevelsThatCannotBePlayed) {
    // Builds an edit that turns block 0 into a polygon (shape 2) with the given outline. The
    // points are captured by value because the returned lambda outlives this call.
    auto polygon = [](json points) {
        return [points](json& d) {
            d["blockData"][0]["shape"] = 2;
            d["blockData"][0]["polygonPoints"] = points;
        };
    };
    const std::string noCollider = ": the polygon makes no collider";
    // Each edit starts from a document that passes, so the expected reason can come only from that
    // edit. In self_crossing, for example, the edge from (0, 0) to (2, 2) meets the edge from (2,
    // 0) to (0, 3) at (1.2, 1.2).
    const Unplayable cases[] = {
        {"flat_box", [](json& d) { d["blockData"][1]["boxSize"]["y"] = 0; },
         "blockData[1].boxSize: a Box block needs a width and a height above 0, found (3, 0)"},
        {"no_radius",
         [](json& d) {
             d["blockData"][2]["shape"] = 1;
             d["blockData"][2]["circleRadius"] = -1;
         },
         "blockData[2].circleRadius: a Circle block needs a radius above 0, found -1"},
        {"collinear", polygon(Outline({{0, 0}, {1, 1}, {2, 2}, {3, 3}})),
         "blockData[0].polygonPoints: all points lie on one line" + noCollider},
        {"self_crossing", polygon(Outline({{0, 0}, {2, 2}, {2, 0}, {0, 3}})),
         "blockData[0].polygonPoints: degenerate polygon (self-intersecting)" + noCollider},
        {"one_point", polygon(Outline({{1, 1}, {1, 1}, {1, 1}})),
         "blockData[0].polygonPoints: all points are the same" + noCollider},
        {"thin_box",
         [](json& d) {
             // A width of 0.001 is above 0 and so gets past the size rule; the block fails later,
             // when its collider is made, and the message names the block instead of boxSize.
             d["blockData"][1]["boxSize"] = {{"x", 0.001}, {"y", 3}};
         },
         "blockData[1]: the block makes no collider (too small or degenerate)"},
        {"no_field",
         [](json& d) {
             d["blockData"][0]["useEffector"] = true;
             d["blockData"][0]["effectorRadius"] = 0;
         },
         "blockData[0].effectorRadius: a force field needs a radius above 0, found 0"},
        {"cut_outside",
         [](json& d) {
             d["blockData"][1]["useExplode"] = true;
             // The block is 3 wide, as the flat_box message shows, so x = 4 lies beyond its half
             // width of 1.5. The first point is accepted, and the message gives the index of the
             // second.
             d["blockData"][1]["explodePoints"] = Outline({{0.5f, 0.2f}, {4, 0}});
         },
         "blockData[1].explodePoints[1]: (4, 0) is not inside the block (away from its centre), so it cuts "
         "nothing"},
        {"crossing_cuts",
         [](json& d) {
             d["blockData"][1]["useExplode"] = true;
             // Taken in this order the points run along both diagonals of a 1 by 0.4 rectangle.
             // Each point passes the inside check, and the fault appears only when the bomb is cut
             // into parts.
             d["blockData"][1]["explodePoints"] =
                 Outline({{0.5f, 0.2f}, {-0.5f, -0.2f}, {0.5f, -0.2f}, {-0.5f, 0.2f}});
         },
         "blockData[1].explodePoints: part 4 of the bomb makes no collider (degenerate polygon (zero area))"},
        {"flat_wall",
         [](json& d) {
             // The outermost braces make a list and the next pair an object, so this is one wall
             // and not an object with a size key.
             d["wallData"] = {{{"size", {{"x", 2}, {"y", 0}}}}};
         },
         "wallData[0].size: a wall needs a width and a height above 0, found (2, 0)"},
        {"flat_zone",
         [](json& d) {
             d["noReviveZonesData"] = {{{"positions", Outline({{0, 0}, {1, 0}, {2, 0}})}}};
         },
         "noReviveZonesData[0].positions: all points lie on one line" + noCollider},
        {"nothing_to_light",
         [](json& d) {
             // The flag is cleared on every block, since the complaint is that none has it.
             for (json& b : d["blockData"]) b["mustBeListToWin"] = false;
         },
         "blockData: no block has mustBeListToWin, so the level cannot be won"},
        {"start_below", [](json& d) { d["player"]["y"] = -20; },
         "player: the start point y -20 is below the kill height -10.5"},
        {"far_start", [](json& d) { d["player"]["y"] = 2e7; },
         "player.y: 2e+07 is out of range (at most 10000 in magnitude)"},
    };
    char tmpl[] = "/tmp/sparkwell-unplayable-XXXXXX";
    const std::filesystem::path dir = mkdtemp(tmpl);
    for (const Unplayable& c : cases) {
        json doc = ThreeBlocksDoc();
        c.change(doc);
        // The stream is a temporary that closes at the end of the statement, so the file is fully
        // written before the command reads it.
        std::ofstream(dir / (std::string(c.file) + ".json")) << doc.dump();
    }
    // The unchanged document is the one expected pass. It shows that the failures come from the
    // edits and not from the base.
    std::ofstream(dir / "sound.json") << ThreeBlocksDoc().dump();
    Outcome o = Check({dir.string()});
    EXPECT_EQ(o.code, 1);
    for (const Unplayable& c : cases) {
        const std::string path = (dir / (std::string(c.file) + ".json")).string();
        // With the path in front and the newline behind, the reason must match to the end of the
        // line; extra words would fail.
        EXPECT_NE(o.out.find(path + ": " + c.reason + "\n"), std::string::npos) << c.file << "\n" << o.out;

        app::CommandLine cl;
        cl.command = "sim";
        cl.levelFile = path;
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        int code = app::RunSim(cl);
        std::string out = testing::internal::GetCapturedStdout();
        std::string err = testing::internal::GetCapturedStderr();
        // For the same fault sim returns 2 where check-levels returns 1, and it writes to stderr,
        // leaving stdout empty.
        EXPECT_EQ(code, 2) << c.file;
        EXPECT_EQ(out, "") << c.file;
        EXPECT_EQ(err, "sparkwell: " + path + ": " + c.reason + "\n") << c.file;
    }
    EXPECT_TRUE(o.out.ends_with("\n1 passed, " + std::to_string(std::size(cases)) + " failed\n")) << o.out;
    std::filesystem::remove_all(dir);
}

TEST(CheckLevels, AFolderWithoutLevelFilesFails) {
    char tmpl[] = "/tmp/sparkwell-nolevels-XXXXXX";
    const std::filesystem::path dir = mkdtemp(tmpl);
    // The folder is not empty, but it holds nothing with a level extension. That counts as one
    // failure with code 1, unlike a path that cannot be read.
    std::ofstream(dir / "notes.md") << "not a level";
    Outcome o = Check({dir.string()});
    EXPECT_EQ(o.code, 1);
    EXPECT_EQ(o.out, dir.string() + ": no level files (.json or .txt) in this folder\n0 passed, 1 failed\n");
    std::filesystem::remove_all(dir);
}

TEST(CheckLevels, GoodFilesPassAndTheLastLineSaysSo) {
    Outcome o = Check({kFixtures + "/three_blocks.json", kFixtures + "/level_all_records.json"});
    EXPECT_EQ(o.code, 0);
    EXPECT_EQ(o.out, "2 passed, 0 failed\n");
}

TEST(CheckLevels, UnreadablePathStopsWithOneLine) {
    Outcome o = Check({kFixtures + "/three_blocks.json", "/nonexistent/levels"});
    EXPECT_EQ(o.code, 2);
    // Even the readable first path leaves no trace, not so much as a totals line: one unreadable
    // path ends the whole run with code 2.
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(o.err, "sparkwell: cannot read '/nonexistent/levels': no such file or directory\n");
}

TEST(CheckLevels, DefaultsToTheGameLevelsResourceFolder) {
    char tmpl[] = "/tmp/sparkwell-res-XXXXXX";
    std::filesystem::path root = mkdtemp(tmpl);
    std::filesystem::create_directories(root / "GameLevels");
    std::filesystem::copy_file(kFixtures + "/three_blocks.json", root / "GameLevels" / "Level_001.json");
    std::filesystem::copy_file(kFixtures + "/bad/four_stars.json", root / "GameLevels" / "Level_002.json");
    Outcome o = Check({}, root.string());
    EXPECT_EQ(o.code, 1);
    EXPECT_NE(o.out.find("Level_002.json: starData: at most 3 stars"), std::string::npos) << o.out;
    EXPECT_NE(o.out.find("1 passed, 1 failed"), std::string::npos);
    // The root itself still exists here; the missing GameLevels folder alone is enough for code 2.
    std::filesystem::remove_all(root / "GameLevels");
    Outcome missing = Check({}, root.string());
    EXPECT_EQ(missing.code, 2);
    std::filesystem::remove_all(root);
}

// The levels that ship are playable by the same rules (a new level that breaks one fails here).
TEST(CheckLevels, EveryShippedLevelPasses) {
    Outcome o = Check({});
    EXPECT_EQ(o.code, 0) << o.out;
    EXPECT_TRUE(o.out.ends_with(" passed, 0 failed\n")) << o.out;
    // "0 passed, 0 failed" would satisfy both checks above. rfind with position 0 tests only the
    // start of the text, so "10 passed" is not mistaken for it.
    EXPECT_NE(o.out.rfind("0 passed", 0), 0u) << "no level found: " << o.out;
}

TEST(CheckLevels, TheManifestMustAgreeWithTheFiles) {
    char tmpl[] = "/tmp/sparkwell-manifest-XXXXXX";
    std::filesystem::path dir = mkdtemp(tmpl);
    // Writes level n with the given uid, replacing an earlier file of that number. The fixed "00"
    // in the name suits single digits only.
    auto level = [&](int n, const std::string& uid) {
        json doc = json::parse(std::ifstream(kFixtures + "/three_blocks.json"));
        doc["uid"] = uid;
        std::ofstream(dir / ("Level_00" + std::to_string(n) + ".json")) << doc.dump();
    };
    auto manifest = [&](const std::string& levels) {
        std::ofstream(dir / "manifest.json") << R"({"chapters": [{"id": "c"}], "levels": [)" + levels + "]}";
    };
    const std::string one = R"({"name": "one", "uid": "a", "chapter": "c", "mechanic": "m"})";
    const std::string two = R"({"name": "two", "uid": "b", "chapter": "c", "mechanic": "m"})";
    level(1, "a");
    level(2, "b");
    manifest(one + "," + two);
    Outcome agree = Check({dir.string()});
    EXPECT_EQ(agree.code, 0) << agree.out;
    EXPECT_EQ(agree.out, "2 passed, 0 failed\n");  // the manifest is not read as a level

    // Level 2 now disagrees with its manifest entry, and level 3 has no entry at all.
    level(2, "x");
    level(3, "c");
    Outcome o = Check({dir.string()});
    EXPECT_EQ(o.code, 1);
    const std::string d = dir.string();
    EXPECT_NE(o.out.find(d + "/Level_002.json: uid \"x\" but the manifest's level 2 \"two\" has uid \"b\"\n"),
              std::string::npos)
        << o.out;
    EXPECT_NE(o.out.find(d + "/Level_003.json: not in the manifest (it lists 2 levels)\n"), std::string::npos)
        << o.out;
    // Disagreements with the manifest are counted on top of the level results: the three files
    // pass as levels, and the two mismatches add two failures.
    EXPECT_NE(o.out.find("3 passed, 2 failed"), std::string::npos) << o.out;

    // An entry's place in the list sets its level number, not its name: "four" is third and
    // belongs to Level_003.json, while "five" is fourth and has no file.
    manifest(one + "," + two + "," + R"({"name": "four", "uid": "d", "chapter": "c", "mechanic": "m"})" +
             "," + R"({"name": "five", "uid": "e", "chapter": "c", "mechanic": "m"})");
    o = Check({dir.string()});
    EXPECT_NE(o.out.find(d + "/manifest.json: level 4 \"five\" has no file Level_004.json"),
              std::string::npos)
        << o.out;
    manifest(one + "," + one);
    o = Check({dir.string()});
    // The second occurrence is the one reported, by its list index from 0, whereas level numbers
    // in the other messages start at 1.
    EXPECT_NE(o.out.find(d + "/manifest.json: levels[1].name: \"one\" appears twice\n"), std::string::npos)
        << o.out;
    std::filesystem::remove_all(dir);
}
