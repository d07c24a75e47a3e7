/*
 * Checks the level document from JSON text to records and back. The reader tests cover defaults,
 * key spellings and null lists; the malformed ones expect an error that names the key path.
 * TryParse returns the data or an error, Validate just the error text (empty when the document is
 * sound), and Parse logs the error and returns nothing. The writer tests then cover key order,
 * round trips and what a block keeps on saving, and the last tests cover the level's uid and the
 * Base64 helper.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "game/Game/GameLevelData.h"

using namespace Sparkwell::Game;
using nlohmann::json;

namespace {

// Reads the bytes unchanged. A file that cannot be opened yields an empty string, which the parser
// then reports as invalid JSON.
std::string ReadFixture(const std::string& name) {
    std::ifstream in(std::string(SPARKWELL_TEST_FIXTURES) + "/" + name, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Fails the test on a parse error but still returns, with a default record in place of the data.
// Callers therefore assert list sizes before they index into them.
GameLevelData MustParse(const std::string& text) {
    auto r = GameLevelData::TryParse(text);
    EXPECT_TRUE(r) << r.error;
    return r.data.value_or(GameLevelData{});
}

// A sound one-block document to mutate.
json BaseDoc() {
    // The four spike keys are required in a block, but empty objects satisfy them. One block, one
    // wall and one zone give the cases below an element 0 to spoil.
    return json::parse(R"({
        "blockData": [{"topSpikes": {}, "botSpikes": {}, "leftSpikes": {}, "rightSpikes": {}}],
        "wallData": [{"name": "W"}],
        "noReviveZonesData": [{"name": "Z"}]
    })");
}

}  // namespace

TEST(LevelReader, AbsentKeysTakeTheRecordDefaults) {
    // This fixture is among the unplayable ones because its box has no size. Reading is the looser
    // test: it accepts the level, and only the playability rules refuse it.
    GameLevelData d = MustParse(ReadFixture("unplayable/level_minimal.json"));
    EXPECT_FALSE(d.uid.has_value());
    EXPECT_EQ(d.version, 0);
    EXPECT_EQ(d.player, engine::Vector2(0, 0));
    EXPECT_EQ(d.jumps1Star, 5);
    EXPECT_EQ(d.jumps2Star, 3);
    EXPECT_TRUE(d.starData.empty());
    EXPECT_TRUE(d.noReviveZonesData.empty());
    ASSERT_EQ(d.blockData.size(), 1u);
    const BlockData& b = d.blockData[0];
    EXPECT_TRUE(b.mustBeListToWin);
    EXPECT_EQ(b.shape, ShapeType::Box);
    // The default rotation is four zeros, not the identity, whose w would be 1. Code that turns it
    // into an angle has to cope with a quaternion of zero length.
    EXPECT_EQ(b.rotation, (Sparkwell::Data::Quaternion{0, 0, 0, 0}));
    EXPECT_FLOAT_EQ(b.topSpikes.maxRange, 1);
    EXPECT_FLOAT_EQ(b.topSpikes.minRange, 0);
    EXPECT_FALSE(b.topSpikes.useSpikes);
    EXPECT_FALSE(b.name.has_value());
    // The record keeps the name absent, and ObjectName() supplies the fallback. The difference
    // survives into writing, where an absent name becomes null.
    EXPECT_EQ(b.ObjectName(), "Block");
    EXPECT_EQ(b.tutorialImage, TutorialImages::None);
}

TEST(LevelReader, EveryRecordTypeReadsWithItsSpelledKeys) {
    GameLevelData d = MustParse(ReadFixture("level_all_records.json"));
    EXPECT_EQ(d.uid, "5a3c91f");
    EXPECT_EQ(d.version, 1);
    EXPECT_EQ(d.player, engine::Vector2(-4.5f, 2));
    EXPECT_EQ(d.jumps1Star, 7);
    EXPECT_EQ(d.jumps2Star, 4);
    ASSERT_EQ(d.blockData.size(), 4u);

    const BlockData& box = d.blockData[0];
    EXPECT_EQ(box.ObjectName(), "Start");
    EXPECT_EQ(box.boxSize, engine::Vector2(3, 1));
    EXPECT_TRUE(box.botSpikes.useSpikes);
    EXPECT_FLOAT_EQ(box.botSpikes.minRange, 0.2f);
    EXPECT_FLOAT_EQ(box.botSpikes.maxRange, 0.8f);
    EXPECT_TRUE(box.showTutorialtext);
    EXPECT_EQ(box.tutorialText, "Tap to jump");
    EXPECT_EQ(box.tutorialTextPivot, engine::Vector2(0.5f, 0));
    EXPECT_EQ(box.tutorialImage, TutorialImages::RightTap);
    EXPECT_EQ(box.tutorialEffect, TutorialEffect::DoubleJump);
    EXPECT_TRUE(box.doNotRevive);

    const BlockData& wheel = d.blockData[1];
    EXPECT_EQ(wheel.shape, ShapeType::Circle);
    EXPECT_FALSE(wheel.mustBeListToWin);
    EXPECT_FLOAT_EQ(wheel.circleRadius, 1.25f);
    EXPECT_TRUE(wheel.useRotation);
    EXPECT_FLOAT_EQ(wheel.rotateSpeed, -45);
    EXPECT_TRUE(wheel.useEffector);
    EXPECT_FLOAT_EQ(wheel.effectorPower, -12.5f);
    // A quaternion stores the sine of half the angle: for 45 degrees about z that is sin(22.5°),
    // about 0.38268, which the file holds as z.
    EXPECT_NEAR(wheel.rotation.ZDegrees(), 45, 1e-4);

    const BlockData& poly = d.blockData[2];
    EXPECT_EQ(poly.shape, ShapeType::Polygon);
    EXPECT_EQ(poly.ObjectName(), "Block");  // "" names like a missing name
    ASSERT_EQ(poly.polygonPoints.size(), 4u);
    EXPECT_EQ(poly.polygonPoints[2], engine::Vector2(1.5f, 0.5f));
    EXPECT_TRUE(poly.usePivotRotation);
    EXPECT_FLOAT_EQ(poly.pivotRotateSpeed, 30);
    EXPECT_EQ(poly.pivotPos, engine::Vector3(0, -3, 0));
    EXPECT_TRUE(poly.useMove);
    EXPECT_TRUE(poly.localDirection);
    EXPECT_EQ(poly.direction, engine::Vector2(0, 1.5f));

    const BlockData& bomb = d.blockData[3];
    EXPECT_TRUE(bomb.useExplode);
    EXPECT_EQ(bomb.explodePoints.size(), 3u);
    EXPECT_FALSE(bomb.topSpikes.spikes);  // the stray "spikes" key is ignored

    ASSERT_EQ(d.wallData.size(), 2u);
    EXPECT_EQ(d.wallData[0].ObjectName(), "Floor");
    EXPECT_EQ(d.wallData[0].size, engine::Vector2(20, 1));
    EXPECT_EQ(d.wallData[1].ObjectName(), "Wall");
    EXPECT_TRUE(d.wallData[1].disableOnJump);

    EXPECT_EQ(d.starData.size(), 2u);

    ASSERT_EQ(d.noReviveZonesData.size(), 3u);
    const auto& zones = d.noReviveZonesData;
    EXPECT_EQ(zones[0].mode, ReviveZoneMode::SafeZone);
    EXPECT_EQ(zones[0].positions.size(), 3u);
    EXPECT_EQ(zones[0].safeSpotPosition, engine::Vector2(-4.5f, 1.5f));
    // Zones differ from blocks here: an empty zone name is kept, and only a missing one becomes
    // "ReviveZone", while a block treats both as missing.
    EXPECT_EQ(zones[1].ObjectName(), "");  // an empty zone name stays empty
    EXPECT_TRUE(zones[1].positions.empty());
    EXPECT_EQ(zones[1].mode, ReviveZoneMode::NoRevive);
    EXPECT_EQ(zones[2].ObjectName(), "ReviveZone");
    EXPECT_TRUE(zones[2].positions.empty());
}

TEST(LevelReader, NullListsAndStarCountsAsTheDocumentSays) {
    GameLevelData three = MustParse(ReadFixture("level_three_stars.json"));
    EXPECT_EQ(three.starData.size(), 3u);
    EXPECT_TRUE(three.noReviveZonesData.empty());
    EXPECT_FALSE(three.uid.has_value());

    json doc = BaseDoc();
    // starData is optional, so null reads as an empty list. The same null in wallData is an error,
    // because that key is required.
    doc["starData"] = nullptr;
    EXPECT_TRUE(MustParse(doc.dump()).starData.empty());
}

TEST(LevelReader, SpikeRangesClampAndNeverRunBackwards) {
    struct Case {
        float min, max, wantMin, wantMax;
    } cases[] = {{0.7f, 0.4f, 0.7f, 0.7f}, {-0.25f, 1.5f, 0, 1}, {0.2f, 0.8f, 0.2f, 0.8f}, {1.2f, -3, 1, 1}};
    // The minimum is limited to 0..1 and the maximum then to the range from that minimum to 1. For
    // 1.2 and -3 the minimum becomes 1, and the maximum is lifted to 1 as well.
    for (const Case& c : cases) {
        // The members are ordered with the maximum before the minimum, the reverse of the Case
        // fields.
        SpikeSetup s{true, c.max, c.min, {}};
        SpikeSetup k = s.Clamped();
        EXPECT_FLOAT_EQ(k.minRange, c.wantMin) << c.min << ".." << c.max;
        EXPECT_FLOAT_EQ(k.maxRange, c.wantMax) << c.min << ".." << c.max;
        EXPECT_TRUE(k.useSpikes);
    }
}

TEST(LevelMalformed, RejectedWithTheKeyNamed) {
    struct Case {
        const char* what;
        std::function<void(json&)> mutate;
        const char* wantInError;
    };
    // Each case spoils one thing in the sound document. The integer 4294967296 is 2^32: cut to 32
    // bits it would turn into 0, the default version, and pass unnoticed, so the range has to be
    // checked before narrowing.
    const Case cases[] = {
        {"no blockData", [](json& d) { d.erase("blockData"); }, "blockData: required key missing"},
        {"null wallData", [](json& d) { d["wallData"] = nullptr; }, "wallData: required key missing"},
        {"blockData not a list", [](json& d) { d["blockData"] = json::object(); },
         "blockData: expected an array"},
        {"a block without botSpikes", [](json& d) { d["blockData"][0].erase("botSpikes"); },
         "blockData[0].botSpikes: required key missing"},
        {"spikes not an object", [](json& d) { d["blockData"][0]["leftSpikes"] = 3; },
         "blockData[0].leftSpikes: expected an object"},
        {"polygon without points", [](json& d) { d["blockData"][0]["shape"] = 2; },
         "blockData[0].polygonPoints: required for a Polygon block"},
        {"polygon with two points",
         [](json& d) {
             // Shape 2 is Polygon, and two points are too few to enclose an area. A missing list
             // and a short list have separate messages.
             d["blockData"][0]["shape"] = 2;
             d["blockData"][0]["polygonPoints"] = json::parse(R"([{"x":0,"y":0},{"x":1,"y":0}])");
         },
         "blockData[0].polygonPoints: a polygon needs at least 3 points"},
        {"exploding without seeds", [](json& d) { d["blockData"][0]["useExplode"] = true; },
         "blockData[0].explodePoints: required for an exploding block"},
        {"four stars", [](json& d) { d["starData"] = json::parse(R"([{},{},{},{}])"); },
         "starData: at most 3 stars, found 4"},
        {"string for an int", [](json& d) { d["blockData"][0]["colorIdx"] = "2"; },
         "blockData[0].colorIdx: expected an integer"},
        {"fraction for an int", [](json& d) { d["jumps1Star"] = 2.5; }, "jumps1Star: not a 32-bit integer"},
        {"int beyond 32 bits", [](json& d) { d["version"] = 4294967296LL; }, "version: not a 32-bit integer"},
        {"number for a bool", [](json& d) { d["blockData"][0]["mustBeListToWin"] = 0; },
         "blockData[0].mustBeListToWin: expected true or false"},
        {"float beyond 32 bits",
         [](json& d) {
             // 1e39 is an ordinary double but exceeds the largest float, about 3.4e38, so
             // narrowing it would give infinity.
             d["wallData"][0]["position"] = {{"x", 1e39}};
         },
         "wallData[0].position.x: not a finite 32-bit number"},
        {"vector not an object",
         [](json& d) {
             d["player"] = json::array({1, 2});
         },
         "player: expected an object"},
        {"unknown shape", [](json& d) { d["blockData"][0]["shape"] = 3; },
         "blockData[0].shape: 3 is not a ShapeType"},
        {"unknown zone mode", [](json& d) { d["noReviveZonesData"][0]["mode"] = 2; },
         "noReviveZonesData[0].mode: 2 is not a ReviveZone.Mode"},
        {"number for a name", [](json& d) { d["wallData"][0]["name"] = 7; },
         "wallData[0].name: expected a string"},
        {"block not an object", [](json& d) { d["blockData"][0] = 1; }, "blockData[0]: expected an object"},
        {"bad star entry", [](json& d) { d["starData"] = json::parse(R"([{"x":"left"}])"); },
         "starData[0].x: expected a number"},
    };
    for (const Case& c : cases) {
        // A new document for every case keeps the edits apart.
        json doc = BaseDoc();
        c.mutate(doc);
        std::string error = GameLevelData::Validate(doc.dump());
        EXPECT_NE(error.find(c.wantInError), std::string::npos) << c.what << ": got '" << error << "'";
    }
    // The unspoiled document must validate; otherwise the errors above might stem from the base
    // and not from the edits.
    EXPECT_EQ(GameLevelData::Validate(BaseDoc().dump()), "");
}

TEST(LevelMalformed, NotADocumentAtAll) {
    EXPECT_NE(GameLevelData::Validate(ReadFixture("bad/truncated.json")).find("not valid JSON"),
              std::string::npos);
    // This text is valid JSON, but its top level is an array, so it gets a message of its own
    // instead of the syntax error.
    EXPECT_EQ(GameLevelData::Validate("[1, 2]"), "the document is not a JSON object");
    EXPECT_NE(GameLevelData::Validate("").find("not valid JSON"), std::string::npos);
}

TEST(LevelMalformed, LoggedWithFileAndKeyAndNothingBuilt) {
    engine::LogCapture log;
    // The second argument serves to name the level in the log line. One faulty block rejects the
    // whole document, and no partial level is returned.
    auto d = GameLevelData::Parse(ReadFixture("bad/missing_spikes.json"), "GameLevels/Level_042");
    EXPECT_FALSE(d.has_value());
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error,
                     "Level file GameLevels/Level_042 is malformed: blockData[1].botSpikes: required key "
                     "missing"));
}

TEST(LevelWriter, RoundTripKeepsEveryValue) {
    GameLevelData d = MustParse(ReadFixture("level_all_records.json"));
    std::string text = d.ToJsonText();
    GameLevelData again = MustParse(text);
    EXPECT_TRUE(d.IsEqual(again));
    // Writing the reread level must give the same text character for character, so saving an
    // unchanged level again leaves its file as it was.
    EXPECT_EQ(again.ToJsonText(), text);
    // Floats are written as their shortest decimal, not widened doubles.
    EXPECT_NE(text.find("\"circleRadius\": 1.25"), std::string::npos);
    EXPECT_NE(text.find("\"z\": 0.38268343"), std::string::npos);
    EXPECT_EQ(text.find("spikes\": {\"instanceID"), std::string::npos);
}

TEST(LevelWriter, WritesKeysInStoredOrderWithNullStrings) {
    GameLevelData d;
    // One default entry per list is enough to inspect the keys that a block, a wall and a zone
    // write.
    d.blockData.emplace_back();
    d.wallData.emplace_back();
    d.noReviveZonesData.emplace_back();
    // The result keeps keys in insertion order. Converting it to plain nlohmann::json would sort
    // them by name and break the checks on order.
    auto j = d.ToJson();
    std::vector<std::string> top;
    for (auto& [k, v] : j.items()) top.push_back(k);
    EXPECT_EQ(top, (std::vector<std::string>{"uid", "version", "player", "jumps1Star", "jumps2Star",
                                             "blockData", "wallData", "starData", "noReviveZonesData"}));
    EXPECT_TRUE(j["uid"].is_null());
    const auto& block = j["blockData"][0];
    // A block is written with its full set of 35 keys, even at default values. A key added to the
    // format changes this count, and one added at either end changes the two checks that follow.
    ASSERT_EQ(block.size(), 35u);
    EXPECT_EQ(block.begin().key(), "name");
    EXPECT_EQ((--block.end()).key(), "doNotRevive");
    EXPECT_EQ(block["rotation"].size(), 4u);
    EXPECT_EQ(block["pivotPos"].size(), 3u);
    EXPECT_EQ(block["topSpikes"].dump(), R"({"useSpikes":false,"maxRange":1.0,"minRange":0.0})");
    // An absent name is written as null and its key is kept.
    EXPECT_TRUE(j["noReviveZonesData"][0]["name"].is_null());

    GameLevelData other = d;
    EXPECT_TRUE(d.IsEqual(other));
    // One differing field inside a nested block is enough to make two levels unequal.
    other.blockData[0].colorIdx = 1;
    EXPECT_FALSE(d.IsEqual(other));
}

TEST(LevelWriter, SavingABlockKeepsOnlyWhatItsSettingsUse) {
    BlockData b;
    b.shape = ShapeType::Circle;
    b.polygonPoints = {{0, 0}, {1, 0}, {0, 1}};
    b.explodePoints = {{0, 0}};
    b.pivotPos = {1, 2, 3};
    b.topSpikes = SpikeSetup{true, 0.5f, 0.1f, {}};
    // ForSaving returns a trimmed copy and leaves the block itself alone. The second half of the
    // test depends on that: it changes the settings of the same block and expects its points and
    // pivot to be there still.
    BlockData saved = b.ForSaving();
    // A circle uses no polygon points, and with exploding and pivot rotation off the seeds and the
    // pivot are dropped too. Spikes are in use and stay.
    EXPECT_TRUE(saved.polygonPoints.empty());
    EXPECT_TRUE(saved.explodePoints.empty());
    EXPECT_EQ(saved.pivotPos, engine::Vector3(0, 0, 0));
    EXPECT_TRUE(saved.topSpikes.useSpikes);
    EXPECT_FLOAT_EQ(saved.topSpikes.maxRange, 0.5f);

    b.shape = ShapeType::Polygon;
    b.useExplode = true;
    b.usePivotRotation = true;
    saved = b.ForSaving();
    // With the shape and both switches set, the same three values are now kept.
    EXPECT_EQ(saved.polygonPoints.size(), 3u);
    EXPECT_EQ(saved.explodePoints.size(), 1u);
    EXPECT_EQ(saved.pivotPos, engine::Vector3(1, 2, 3));
}

TEST(LevelUid, FoldsTheTickHalvesIntoLowercaseHex) {
    // The uid is the upper 32 bits XORed with the lower 32, in hex without padding. For
    // 0x00000001000000FF that is 1 ^ 0xFF = 0xFE, hence "fe"; a sum would give "100". In the last
    // row the extra high bit must be cleared first, or the result would begin with "fb" instead of
    // "bb".
    struct Case {
        int64_t ticks;
        const char* want;
    } cases[] = {
        {0, "0"},
        {0x00000001000000FFLL, "fe"},
        {0x08D9F1A2B3C4D5E6LL, "bb1d2444"},
        {0x48D9F1A2B3C4D5E6LL, "bb1d2444"},  // the time-zone kind bits are not part of the time
    };
    for (const Case& c : cases) EXPECT_EQ(GameLevelData::UidFromTicks(c.ticks), c.want) << c.ticks;

    GameLevelData d;
    d.GenerateUID();
    // The version starts at 0 in a new record, and generating a uid brings it to 1.
    EXPECT_EQ(d.version, 1);
    ASSERT_TRUE(d.uid.has_value());
    EXPECT_FALSE(d.uid->empty());
    // The value comes from the clock and cannot be predicted, so only its form is checked:
    // lowercase hex digits with no leading zero.
    EXPECT_EQ(d.uid->find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_NE(d.uid->front(), '0');
}

TEST(LevelUid, Base64OfUtf8Text) {
    // Three bytes become four characters, and a shorter last group is padded: one byte takes two
    // '=' signs and two bytes take one. The last input is written as byte escapes, so it does not
    // depend on the source file's encoding; its six bytes give eight characters without padding.
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {{"", ""},        {"f", "Zg=="},          {"fo", "Zm8="},
                 {"foo", "Zm9v"}, {"foobar", "Zm9vYmFy"}, {"\xe7\xad\x89\xe7\xba\xa7", "562J57qn"}};
    for (const Case& c : cases) EXPECT_EQ(GameLevelData::Base64Encode(c.in), c.out) << c.in;
}
