#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "app/Commands.h"
#include "game/Game/GameLevelData.h"
#include "game/Game/LevelLimits.h"

using nlohmann::json;
using Sparkwell::Game::GameLevelData;
using Sparkwell::Game::LevelLimits;
namespace fs = std::filesystem;

namespace {

json ThreeBlocks() {
    std::ifstream in(std::string(SPARKWELL_TEST_FIXTURES) + "/three_blocks.json");
    return json::parse(in);
}

json Block(float x) {
    return {{"position", {{"x", x}, {"y", 0}}}, {"boxSize", {{"x", 1}, {"y", 1}}},
            {"topSpikes", json::object()},      {"botSpikes", json::object()},
            {"leftSpikes", json::object()},     {"rightSpikes", json::object()}};
}

json Points(size_t n) {  // a convex outline of n points
    json a = json::array();
    for (size_t i = 0; i < n; ++i) {
        double t = 6.283185307 * double(i) / double(n);
        a.push_back({{"x", 2 * std::cos(t)}, {"y", 2 * std::sin(t)}});
    }
    return a;
}

void Repeat(json& list, size_t n, const json& item) {
    list = json::array();
    for (size_t i = 0; i < n; ++i) list.push_back(item);
}

struct LimitCase {
    const char* name;
    std::function<void(json&)> change;
    std::string error;  // the whole reason, or empty: at the limit the document still reads
};

}  // namespace

// Every limit, just past it and (where a count or size has one) just at it.
TEST(LevelLimits, DocumentsBeyondALimitAreRefusedWithTheKeyPath) {
    const std::string range = " is out of range (at most 10000 in magnitude)";
    const std::string piled =
        "blockData: more than 5000 pairs of collision pieces of blocks overlap where they start (by the "
        "circle "
        "round each block's shape, spikes or force field)";
    // A circle ringed with spikes is 34 pieces (the circle and 33 steps of its arc): 1,156 pairs of pieces
    // for two on one spot.
    auto spikedCircles = [](int n) {
        return [n](json& d) {
            json b = Block(0);
            b["shape"] = 1;
            b["circleRadius"] = 1.2;
            b["topSpikes"] = {{"useSpikes", true}, {"minRange", 0}, {"maxRange", 1}};
            Repeat(d["blockData"], size_t(n), b);
        };
    };
    const LimitCase cases[] = {
        {"far start (the landing ray rounds onto itself)", [](json& d) { d["player"]["y"] = -1e7; },
         "player.y: -1e+07" + range},
        {"polygon spanning past the float range",
         [](json& d) {
             d["blockData"][0]["shape"] = 2;
             d["blockData"][0]["polygonPoints"] = {
                 {{"x", -3e38}, {"y", 0}}, {{"x", 3e38}, {"y", 0}}, {{"x", 0}, {"y", 1}}};
         },
         "blockData[0].polygonPoints[0].x: -3e+38" + range},
        {"speed", [](json& d) { d["blockData"][2]["rotateSpeed"] = 10000.5; },
         "blockData[2].rotateSpeed: 10000.5" + range},
        {"wall size",
         [](json& d) {
             d["wallData"] = {{{"size", {{"x", 1}, {"y", -20000}}}}};
         },
         "wallData[0].size.y: -20000" + range},
        {"coordinate at the limit", [](json& d) { d["blockData"][1]["position"]["x"] = -10000; }, ""},
        {"blocks", [](json& d) { Repeat(d["blockData"], LevelLimits::kMaxBlocks + 1, Block(0)); },
         "blockData: 501 blocks, at most 500"},
        {"blocks at the limit",
         [](json& d) {
             d["blockData"] = json::array();
             for (size_t i = 0; i < LevelLimits::kMaxBlocks; ++i)
                 d["blockData"].push_back(Block(2.0f * float(i) - 500));
         },
         ""},
        // 101 blocks on one spot: 5,050 pairs; force fields count with their reach.
        {"blocks piled on one spot", [](json& d) { Repeat(d["blockData"], 101, Block(0)); }, piled},
        {"a pile at the limit", [](json& d) { Repeat(d["blockData"], 100, Block(0)); }, ""},
        // What the structure fuzzer found: hundreds of copies of a record with every key left out.
        {"blocks of no size piled on one spot",
         [](json& d) {
             Repeat(d["blockData"], 370,
                    {{"topSpikes", json::object()},
                     {"botSpikes", json::object()},
                     {"leftSpikes", json::object()},
                     {"rightSpikes", json::object()}});
         },
         piled},
        // Its second find: specks smaller than the physics' skin round polygons, a little apart.
        {"specks within each other's skin",
         [](json& d) {
             d["blockData"] = json::array();
             for (int i = 0; i < 101; ++i) {
                 json b = Block(0.006f * float(i % 3));
                 b["boxSize"] = {{"x", 0.004}, {"y", 0.001}};
                 d["blockData"].push_back(b);
             }
         },
         piled},
        // The structure fuzzer's timeout: boxes below the smallest size a block is built at are built
        // 1 x 1, so specks a tenth apart all overlap (26,796 pairs for its 232).
        {"specks built at the smallest size",
         [](json& d) {
             d["blockData"] = json::array();
             for (int i = 0; i < 101; ++i) {
                 json b = Block(0.01f * float(i));
                 b["boxSize"] = {{"x", 0.04}, {"y", 0.01}};
                 d["blockData"].push_back(b);
             }
         },
         piled},
        {"force fields over each other",
         [](json& d) {
             d["blockData"] = json::array();
             for (int i = 0; i < 101; ++i) {
                 json b = Block(5.0f * float(i));
                 b["useEffector"] = true;
                 b["effectorRadius"] = 300;
                 d["blockData"].push_back(b);
             }
         },
         piled},
        // What the level fuzzer found (its timeout): spiked circles on one spot, few blocks but every piece
        // of each paired with every piece of the others.
        {"spiked circles piled on one spot", spikedCircles(4), piled},
        {"spiked circles under the limit", spikedCircles(3), ""},
        {"walls", [](json& d) { Repeat(d["wallData"], LevelLimits::kMaxWalls + 1, json::object()); },
         "wallData: 201 walls, at most 200"},
        {"zones",
         [](json& d) { Repeat(d["noReviveZonesData"], LevelLimits::kMaxReviveZones + 1, json::object()); },
         "noReviveZonesData: 51 zones, at most 50"},
        {"polygon points",
         [](json& d) {
             d["blockData"][0]["shape"] = 2;
             d["blockData"][0]["polygonPoints"] = Points(LevelLimits::kMaxPolygonPoints + 1);
         },
         "blockData[0].polygonPoints: 257 points, at most 256"},
        {"polygon points at the limit",
         [](json& d) {
             d["blockData"][0]["shape"] = 2;
             d["blockData"][0]["polygonPoints"] = Points(LevelLimits::kMaxPolygonPoints);
         },
         ""},
        {"zone points",
         [](json& d) {
             d["noReviveZonesData"] = {{{"positions", Points(300)}}};
         },
         "noReviveZonesData[0].positions: 300 points, at most 256"},
        {"parts of a bomb",
         [](json& d) {
             d["blockData"][1]["useExplode"] = true;
             Repeat(d["blockData"][1]["explodePoints"], LevelLimits::kMaxExplodePoints + 1,
                    {{"x", 0.1}, {"y", 0.1}});
         },
         "blockData[1].explodePoints: 17 points, at most 16"},
        {"text", [](json& d) { d["blockData"][2]["tutorialText"] = std::string(1001, 'a'); },
         "blockData[2].tutorialText: a text of 1001 bytes, at most 1000"},
        {"text at the limit", [](json& d) { d["blockData"][2]["name"] = std::string(1000, 'a'); }, ""},
        {"document size", [](json& d) { d["pad"] = std::string(LevelLimits::kMaxFileBytes, ' '); },
         "the document is larger than " + std::to_string(LevelLimits::kMaxFileBytes) + " bytes"},
    };
    for (const LimitCase& c : cases) {
        json doc = ThreeBlocks();
        c.change(doc);
        auto r = GameLevelData::TryParse(doc.dump());
        EXPECT_EQ(r.error, c.error) << c.name;
        EXPECT_EQ(bool(r), c.error.empty()) << c.name;
    }
}

// What the structure fuzzer found: 498 blocks read, but their written form (every field, indented) was
// past the size limit and did not read back.
TEST(LevelLimits, TheLargestDocumentTheWriterMakesReadsBack) {
    json doc = ThreeBlocks();
    doc["blockData"] = json::array();
    for (size_t i = 0; i < LevelLimits::kMaxBlocks; ++i) {
        json b = Block(5.0f * float(i % 40) - 100);
        b["position"]["y"] = 5.0 * double(i / 40);
        b["shape"] = 2;
        b["polygonPoints"] = Points(LevelLimits::kMaxPolygonPoints);
        b["name"] = std::string(LevelLimits::kMaxTextBytes, '\x01');
        b["tutorialText"] = std::string(LevelLimits::kMaxTextBytes, '"');
        doc["blockData"].push_back(b);
    }
    auto read = GameLevelData::TryParse(doc.dump());
    ASSERT_TRUE(read) << read.error;
    const std::string written = read.data->ToJsonText();
    auto back = GameLevelData::TryParse(written);
    EXPECT_TRUE(back) << back.error << " (" << written.size() << " bytes written)";
}

namespace {

// A scratch folder with the special files a user might name as a level.
class LevelFileKinds : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "sparkwell-levelfile-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        fifo = (dir / "level.fifo").string();
        ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
        big = (dir / "big.json").string();
        std::ofstream(big) << ThreeBlocks().dump() << std::string(LevelLimits::kMaxFileBytes, ' ');
        folder = (dir / "folder.json").string();
        fs::create_directory(folder);
        fs::create_directory(dir / "data");
    }
    void TearDown() override { fs::remove_all(dir); }

    struct Kind {
        std::string path, reason;
    };
    std::vector<Kind> Kinds() const {
        return {{"/dev/zero", "not a regular file"},
                {fifo, "not a regular file"},
                {folder, "is a directory, not a file"},
                {big, "larger than " + std::to_string(LevelLimits::kMaxFileBytes) + " bytes"},
                {(dir / "missing.json").string(), "No such file or directory"}};
    }

    fs::path dir;
    std::string fifo, big, folder;
};

}  // namespace

// None of these may hang (a FIFO with no writer), read without end (/dev/zero) or parse a folder.
TEST_F(LevelFileKinds, OnlyRegularFilesWithinTheSizeAreRead) {
    for (const Kind& k : Kinds()) {
        auto r = GameLevelData::ReadFile(k.path);
        EXPECT_FALSE(r) << k.path;
        EXPECT_EQ(r.error, k.path + ": " + k.reason);
    }
    auto good = GameLevelData::ReadFile(std::string(SPARKWELL_TEST_FIXTURES) + "/three_blocks.json");
    EXPECT_TRUE(good) << good.error;
}

TEST_F(LevelFileKinds, SimAndPlayRefuseThemWithOneLineAndExitTwo) {
    for (const Kind& k : Kinds()) {
        for (const char* command : {"sim", "play"}) {
            app::CommandLine cl;
            cl.command = command;
            cl.levelFile = k.path;
            cl.dataDir = (dir / "data").string();
            testing::internal::CaptureStderr();
            int code = std::string(command) == "sim" ? app::RunSim(cl) : app::RunPlay(cl);
            std::string err = testing::internal::GetCapturedStderr();
            EXPECT_EQ(code, 2) << command << " " << k.path;
            EXPECT_EQ(err, "sparkwell: " + k.path + ": " + k.reason + "\n") << command;
        }
    }
}
