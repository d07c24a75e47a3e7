/*
 * Checks how GameSettings gets its values and what happens when the source is faulty. The shared
 * instance comes from the shipped asset through Instance() and serves the static accessors.
 * FromAssetJson reads asset JSON leniently, value by value, while LoadJson takes export text as a
 * whole or not at all. SaveJson writes that text, and Save and Load carry it through the file at
 * filePath.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/Data/GameSettings.h"

using namespace Sparkwell::Data;
using nlohmann::json;

namespace {
class SettingsTest : public ::testing::Test {
protected:
    // Without this a test could get the instance an earlier one loaded; the missing-asset test in
    // particular needs its first access to go looking for the asset.
    void SetUp() override { GameSettings::Unload(); }
    void TearDown() override { GameSettings::Unload(); }
};
}  // namespace

TEST_F(SettingsTest, ShippedAssetHoldsTheDefaultTuning) {
    engine::LogCapture log;
    GameSettings* s = GameSettings::Instance();
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "GameSettings"));
    GameSettings defaults;
    EXPECT_EQ(s->block, defaults.block);
    // The double-jump hint (its text, centred above the player) is content written for the shipped
    // levels; the other values are the defaults but for the framing margins below.
    EXPECT_FALSE(s->ingame.tutorialDoubleJumpText.empty());
    // Works on a copy, as s is the live instance. With the four hint values put back to their
    // defaults, one comparison covers the rest of the group.
    InGameSettings ingame = s->ingame;
    ingame.tutorialDoubleJumpText = defaults.ingame.tutorialDoubleJumpText;
    ingame.tutorialDoubleJumpTextOffset = defaults.ingame.tutorialDoubleJumpTextOffset;
    ingame.tutorialDoubleJumpTextPivot = defaults.ingame.tutorialDoubleJumpTextPivot;
    ingame.tutorialDoubleJumpFontSize = defaults.ingame.tutorialDoubleJumpFontSize;
    EXPECT_EQ(ingame, defaults.ingame);
    EXPECT_EQ(s->player, defaults.player);
    // The full-level framing keeps a unit of room around the outermost blocks, walls and stars.
    CameraFocusSettings cameraFocus = s->cameraFocus;
    EXPECT_FLOAT_EQ(cameraFocus.blockZoomBorder, 1);
    EXPECT_FLOAT_EQ(cameraFocus.wallZoomBorder, 1);
    cameraFocus.blockZoomBorder = defaults.cameraFocus.blockZoomBorder;
    cameraFocus.wallZoomBorder = defaults.cameraFocus.wallZoomBorder;
    EXPECT_EQ(cameraFocus, defaults.cameraFocus);
    EXPECT_EQ(s->level, defaults.level);
    // A few values that callers depend on.
    EXPECT_EQ(GameSettings::Player().jumpPower, engine::Vector2(7.2f, 18));
    EXPECT_FLOAT_EQ(GameSettings::Player().killPlayerY, 10);
    EXPECT_EQ(GameSettings::Block().circlePartitions, 32);
    EXPECT_EQ(GameSettings::InGame().hapticFeedbackLightUpBlock, UIFeedbackType::ImpactLight);
    EXPECT_FLOAT_EQ(GameSettings::CameraFocus().zPosition, -10);
    EXPECT_EQ(GameSettings::Level().unsafeColor, engine::Color(1, 0, 0, 1));
    EXPECT_EQ(&GameSettings::Player(), &s->player);  // accessors read the live instance
}

TEST_F(SettingsTest, AssetValuesMissingOrBadKeepTheirDefaults) {
    engine::LogCapture log;
    // A bad value costs only itself: "far" leaves killPlayerY at 10 while gravityScale beside it
    // becomes 3, and a keys value of 5 leaves the default curve in place. The absent block group
    // simply keeps its defaults.
    auto s = GameSettings::FromAssetJson(json::parse(R"({
        "player": {"gravityScale": 3, "killPlayerY": "far"},
        "cameraFocus": {"zoomOutGameOverDuration": 3, "blendCurve": {"keys": 5}}
    })"));
    ASSERT_NE(s, nullptr);
    EXPECT_FLOAT_EQ(s->player.gravityScale, 3);
    EXPECT_FLOAT_EQ(s->player.killPlayerY, 10);
    EXPECT_FLOAT_EQ(s->cameraFocus.zoomOutGameOverDuration, 3);
    EXPECT_FLOAT_EQ(s->cameraFocus.zoomOutWinDuration, 2);
    EXPECT_EQ(s->cameraFocus.blendCurve, HermiteCurve::EaseInOut(0, 0, 1, 1));
    EXPECT_EQ(s->block, BlockSettings{});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "GameSettings: player.killPlayerY: expected a number"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "GameSettings: cameraFocus.blendCurve.keys: expected an array"));
}

TEST_F(SettingsTest, ExportRoundTripChangesNothing) {
    GameSettings s;
    s.player.jumpPower = {6.5f, 17.25f};
    s.ingame.tutorialDoubleJumpText = "Tap again\nin the air";
    s.ingame.hapticFeedbackPlayerDead = UIFeedbackType::None;
    s.cameraFocus.blendCurve.keys.push_back({2, 0.5f, -1, 0.25f});
    s.level.drawZonesHighlights = false;
    GameSettings before = s;
    std::string text = s.SaveJson();
    ASSERT_TRUE(s.LoadJson(text));
    EXPECT_EQ(s.block, before.block);
    EXPECT_EQ(s.ingame, before.ingame);
    EXPECT_EQ(s.player, before.player);
    EXPECT_EQ(s.cameraFocus, before.cameraFocus);
    EXPECT_EQ(s.level, before.level);
    EXPECT_EQ(s.SaveJson(), text);

    json doc = json::parse(text);
    std::vector<std::string> keys;
    for (auto& [k, v] : doc.items()) keys.push_back(k);
    // nlohmann::json keeps object keys sorted, so this list is alphabetical whatever order the
    // text has.
    EXPECT_EQ(keys, (std::vector<std::string>{"block", "cameraFocus", "ingame", "levelSettings", "player"}));
    // The level group travels as null, so the s.level comparison above is about LoadJson leaving
    // that group as it was.
    EXPECT_TRUE(doc["levelSettings"].is_null());
    EXPECT_EQ(doc["ingame"]["hapticFeedbackPlayerDead"], -1);
    // 6.5 and 17.25 are exact in binary, so the float written out and the double parsed here
    // compare equal.
    EXPECT_EQ(doc["player"]["jumpPower"], json::parse(R"({"x": 6.5, "y": 17.25})"));
}

TEST_F(SettingsTest, ExportMissingAGroupOrHoldingABadValueIsRejectedWhole) {
    GameSettings s;
    json doc = json::parse(s.SaveJson());
    // Both documents derived from this one carry the valid 9 as well; if LoadJson stored values as
    // it read them, gravityScale would no longer be 2.5 below.
    doc["player"]["gravityScale"] = 9;
    json noCamera = doc;
    noCamera.erase("cameraFocus");
    json badValue = doc;
    badValue["block"]["circlePartitions"] = "many";
    engine::LogCapture log;
    EXPECT_FALSE(s.LoadJson(noCamera.dump()));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "cameraFocus: required key missing"));
    EXPECT_FALSE(s.LoadJson(badValue.dump()));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "block.circlePartitions: expected an integer"));
    EXPECT_FALSE(s.LoadJson("{not json"));
    EXPECT_FLOAT_EQ(s.player.gravityScale, 2.5f);  // nothing was replaced

    // Values a group lacks take the group's defaults, not the values held before.
    s.block.lineThickness = 3;
    // An empty object counts as a present group, unlike the erased cameraFocus, so the load
    // succeeds and lineThickness goes from 3 to the default 0.8.
    doc["block"] = json::object();
    ASSERT_TRUE(s.LoadJson(doc.dump()));
    EXPECT_FLOAT_EQ(s.block.lineThickness, 0.8f);
    EXPECT_FLOAT_EQ(s.player.gravityScale, 9);
}

TEST_F(SettingsTest, SaveAndLoadGoThroughTheExportFile) {
    // mkdtemp writes the chosen name over the X characters, so this must be a writable array and
    // not a pointer to a literal.
    char tmpl[] = "/tmp/sparkwell-settings-XXXXXX";
    std::filesystem::path dir = mkdtemp(tmpl);
    GameSettings s;
    // sub does not exist yet, so Save has to create the directory before it can write.
    s.filePath = (dir / "sub" / "GameSettings.txt").string();
    s.block.uvScale = 0.5f;
    ASSERT_TRUE(s.Save());
    GameSettings t;
    t.filePath = s.filePath;
    ASSERT_TRUE(t.Load());
    EXPECT_FLOAT_EQ(t.block.uvScale, 0.5f);
    t.filePath = (dir / "missing.txt").string();
    engine::LogCapture log;
    EXPECT_FALSE(t.Load());
    EXPECT_FLOAT_EQ(t.block.uvScale, 0.5f);
    std::filesystem::remove_all(dir);
}

TEST_F(SettingsTest, MissingAssetIsReportedOnceAndDefaultsServe) {
    std::string oldRoot = engine::Resources::Root();
    char tmpl[] = "/tmp/sparkwell-noassets-XXXXXX";
    std::filesystem::path dir = mkdtemp(tmpl);
    engine::Resources::SetRoot(dir.string());
    engine::LogCapture log;
    EXPECT_FLOAT_EQ(GameSettings::Player().gravityScale, 2.5f);
    EXPECT_EQ(GameSettings::Block().pointsPlayerLightsUp, 30);
    // Two accessors ran, yet one report is expected: the fallback instance from the first call
    // serves the second.
    EXPECT_EQ(log.Count("Could not find singleton asset GameSettings"), 1);
    engine::Resources::SetRoot(oldRoot);
    std::filesystem::remove_all(dir);
}

TEST(SettingsCurve, EaseInOutIsSmoothStepClampedAtTheEnds) {
    HermiteCurve c = HermiteCurve::EaseInOut(0, 0, 1, 1);
    for (float t : {0.0f, 0.1f, 0.25f, 0.5f, 0.8f, 1.0f})
        EXPECT_NEAR(c.Evaluate(t), 3 * t * t - 2 * t * t * t, 1e-6) << t;
    EXPECT_FLOAT_EQ(c.Evaluate(-2), 0);
    EXPECT_FLOAT_EQ(c.Evaluate(5), 1);
    EXPECT_FLOAT_EQ(HermiteCurve{}.Evaluate(0.5f), 0);
}
