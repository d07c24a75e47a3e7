/*
 * Exercises the player record from its setters down to the JSON text in the preference store, and
 * back. GameDataBase holds one record, read from the store on first use and kept until Unload, so
 * the tests unload it whenever the stored text must be read again. Some changes only queue a save
 * while others write at once, and the tests tell these apart through saveQueued and by reopening
 * the store. The last tests cover the typed preference helpers on the same store.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/core/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "game/Data/GameDataBase.h"
#include "game/Data/HCPlayerPrefs.h"
#include "game/Game/GameLevelManager.h"

using namespace Sparkwell::Data;
using engine::PreferenceStore;
using nlohmann::json;
using Sparkwell::Game::GameLevelManager;

namespace {

// A fresh preference store in its own directory, and no player record loaded yet.
class PlayerDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/sparkwell-prefs-XXXXXX";
        dir_ = mkdtemp(tmpl);
        PreferenceStore::Open(dir_.string());
        // Drops a record left by an earlier test, so that the next PlayerData() call reads from
        // the store just opened.
        GameDataBase::Unload();
    }
    // Undone from the top down: first the record, then the store, and the directory last, once
    // nothing has it open.
    void TearDown() override {
        GameDataBase::Unload();
        PreferenceStore::Close();
        std::filesystem::remove_all(dir_);
    }
    // What another run would find on disk.
    void Reopen() {
        // The store is closed before it is opened again, so its contents come from disk and not
        // from memory. A test must call PlayerData() again afterwards, since its old reference
        // belongs to the record unloaded here.
        PreferenceStore::Close();
        PreferenceStore::Open(dir_.string());
        GameDataBase::Unload();
    }
    std::filesystem::path dir_;
};

}  // namespace

TEST_F(PlayerDataTest, FreshInstallDefaults) {
    PlayerData& pd = GameDataBase::PlayerData();
    EXPECT_TRUE(pd.soundEnabled());
    EXPECT_TRUE(pd.musicEnabled());
    EXPECT_FALSE(pd.vibrateEnabled());
    EXPECT_EQ(pd.selectedLevelIdx(), 0);
    EXPECT_EQ(pd.unlockedLevelIdx(), 0);
    EXPECT_TRUE(pd.showControlsTutorial());
    EXPECT_TRUE(pd.levelHighscores.empty());
    // Level 0 is a real index, so -1 stands for "no highscore yet".
    EXPECT_EQ(pd.GetHighestLevelIndexWithHighscore(), -1);
    EXPECT_EQ(pd.GetHighestHighscore(), 0);
    EXPECT_FLOAT_EQ(pd.game_OrthographicMin, 25);
    EXPECT_TRUE(pd.autoZoomToShow);
    EXPECT_EQ(&GameDataBase::PlayerData(), &pd);
}

TEST_F(PlayerDataTest, LevelIndicesAreClampedToTheShippedLevelsAndSelectedPullsUnlockedAlong) {
    // The last level that ships is the end of the road (level LevelCnt once they all ship).
    const int last = GameLevelManager::LastLevelIndex();
    // The steps below select level 4 and expect it unclamped, so enough levels must ship. The
    // upper bound keeps 300 past the end.
    ASSERT_GT(last, 5);
    ASSERT_LE(last, GameLevelManager::LevelCnt - 1);
    PlayerData& pd = GameDataBase::PlayerData();
    pd.selectedLevelIdx(300);
    EXPECT_EQ(pd.selectedLevelIdx(), last);
    EXPECT_EQ(pd.unlockedLevelIdx(), last);

    pd.selectedLevelIdx(-5);
    EXPECT_EQ(pd.selectedLevelIdx(), 0);
    EXPECT_EQ(pd.unlockedLevelIdx(), last);  // selecting a lower level keeps what was unlocked

    pd.unlockedLevelIdx(1000);
    EXPECT_EQ(pd.unlockedLevelIdx(), last);
    pd.unlockedLevelIdx(-1);
    EXPECT_EQ(pd.unlockedLevelIdx(), 0);
    pd.selectedLevelIdx(4);
    EXPECT_EQ(pd.unlockedLevelIdx(), 4);
    EXPECT_TRUE(pd.saveQueued);
    // The largest int must clamp like 300 does, with no arithmetic that could wrap it round to a
    // negative index.
    pd.selectedLevelIdx(std::numeric_limits<int>::max());
    EXPECT_EQ(pd.selectedLevelIdx(), last);
}

TEST_F(PlayerDataTest, StoredIndicesPastTheShippedLevelsReadAsTheLastLevel) {
    const int last = GameLevelManager::LastLevelIndex();
    for (long long stored : {2147483647LL, 300LL, -7LL}) {
        json doc = {{"values", {{"SelectedLevelIdx", stored}, {"UnlockedLevelIdx", stored}}}};
        PreferenceStore::SetString(PlayerData::filePath, doc.dump());
        // SetString changes just the stored text. Without the unload the next call would return
        // the record already in memory.
        GameDataBase::Unload();
        PlayerData& pd = GameDataBase::PlayerData();
        int expected = stored < 0 ? 0 : last;
        EXPECT_EQ(pd.selectedLevelIdx(), expected) << stored;
        EXPECT_EQ(pd.unlockedLevelIdx(), expected) << stored;
        // The level after the selected one is computed without overflow and stays in range.
        pd.selectedLevelIdx(pd.selectedLevelIdx() + 1);
        // Stored -7 reads as 0, so the next level is 1. Stored 300 reads as the last level, and
        // one more stays there.
        EXPECT_EQ(pd.selectedLevelIdx(), std::min(expected + 1, last)) << stored;
    }
}

TEST_F(PlayerDataTest, HighscoresRiseSeparatelyAndDriveTheUnlockedLevel) {
    PlayerData& pd = GameDataBase::PlayerData();
    bool newScore = false, newStars = false;
    pd.SetHighscore(4, 100, 2, newScore, newStars);
    EXPECT_TRUE(newScore && newStars);
    // A lower score with more stars: the score stays at 100 while the stars rise from 2 to 3, so
    // each flag speaks for its own value.
    pd.SetHighscore(4, 80, 3, newScore, newStars);
    EXPECT_FALSE(newScore);
    EXPECT_TRUE(newStars);
    EXPECT_EQ(pd.GetLevelHighscore(4)->score, 100);
    EXPECT_EQ(pd.GetLevelHighscore(4)->stars, 3);
    EXPECT_FALSE(pd.GetLevelHighscore(3).has_value());

    for (int level : {0, 1, 2, 5}) pd.SetHighscore(level, 10 * level, 1, newScore, newStars);
    // Levels 4 and 5 have scores too, but the count from level 0 stops at the gap at 3. Level 0
    // counts although its score is 0.
    EXPECT_EQ(pd.GetHighestLevelIndexWithHighscore(), 2);
    // Three stars from level 4, and one each from levels 0, 1, 2 and 5.
    EXPECT_EQ(pd.TotalStarsAllLevels(), 3 + 4);
    EXPECT_EQ(pd.GetHighestHighscore(), 100);

    pd.RefreshUnlockedLevel();
    // The level after the unbroken run 0 to 2. The refresh moves the selection there as well as
    // the unlocked level.
    EXPECT_EQ(pd.selectedLevelIdx(), 3);
    EXPECT_EQ(pd.unlockedLevelIdx(), 3);
    EXPECT_FALSE(pd.saveQueued);  // the refresh wrote at once

    Reopen();
    PlayerData& again = GameDataBase::PlayerData();
    EXPECT_EQ(again.selectedLevelIdx(), 3);
    EXPECT_EQ(again.GetLevelHighscore(4)->stars, 3);
}

TEST_F(PlayerDataTest, RefreshStopsAtTheLastLevelAndUnlockAllKeepsRealResults) {
    const int count = GameLevelManager::LevelCount(), last = GameLevelManager::LastLevelIndex();
    PlayerData& pd = GameDataBase::PlayerData();
    bool a, b;
    pd.SetHighscore(0, 500, 3, a, b);
    // Levels without a result get a placeholder of 10 points and 1 star, while level 0 keeps its
    // 500.
    pd.UnlockAllLevels();
    EXPECT_EQ(pd.levelHighscores.size(), static_cast<size_t>(count));
    EXPECT_EQ(pd.GetLevelHighscore(0)->score, 500);
    EXPECT_EQ(pd.GetLevelHighscore(last)->score, 10);
    EXPECT_EQ(pd.GetLevelHighscore(last)->stars, 1);
    EXPECT_FALSE(pd.GetLevelHighscore(last + 1));
    EXPECT_EQ(pd.selectedLevelIdx(), last);
    // Every level that ships has a highscore: the selection stays on the last one, not past it.
    pd.RefreshUnlockedLevel();
    EXPECT_EQ(pd.selectedLevelIdx(), last);
    EXPECT_EQ(pd.unlockedLevelIdx(), last);
    Reopen();
    // Reads the map directly instead of through the getter, so the number checked is the one held
    // in the record.
    EXPECT_EQ(GameDataBase::PlayerData().values.at(PlayerDataIntValues::SelectedLevelIdx), last);
}

// The percentage comes first and the level index second. A level never played reads as 0, and 25
// after 40 changes nothing.
TEST_F(PlayerDataTest, CompletionKeepsTheBest) {
    PlayerData& pd = GameDataBase::PlayerData();
    EXPECT_EQ(pd.GetCompletionPercentage(7), 0);
    pd.SetCompletionPercentage(40, 7);
    pd.SetCompletionPercentage(25, 7);
    EXPECT_EQ(pd.GetCompletionPercentage(7), 40);
    pd.SetCompletionPercentage(90, 7);
    EXPECT_EQ(pd.GetCompletionPercentage(7), 90);
}

TEST_F(PlayerDataTest, BoosterChargesFollowTheirRulesAndAreWrittenAtOnce) {
    PlayerData& pd = GameDataBase::PlayerData();
    const BoosterType t = BoosterType::SpringShoes;

    // Without a record only the creating operations act.
    pd.AddRegularBoosterCharges(t, 2);
    pd.SetBoosterCharges(t, 5);
    EXPECT_FALSE(pd.IsBoosterAllowed(t));
    EXPECT_EQ(pd.GetTotalBoosterAmmount(t), 0);
    EXPECT_FALSE(pd.ConsumeBooster(t, 1));

    // This call creates the record. Having it makes the booster allowed, but unlocking it is a
    // separate step.
    pd.AddMandatoryBoosterCharges(t, 1);
    EXPECT_TRUE(pd.IsBoosterAllowed(t));
    EXPECT_FALSE(pd.IsBoosterUnlocked(t));
    pd.SetBoosterUnlock(t, true);
    pd.AddRegularBoosterCharges(t, 2);
    EXPECT_TRUE(pd.IsBoosterUnlocked(t));

    // Starts from 1 mandatory and 2 regular charges. The first use takes the mandatory one, the
    // second a regular one, and asking for 2 with 1 left fails without taking anything.
    EXPECT_TRUE(pd.ConsumeBooster(t, 1));
    EXPECT_EQ(pd.GetMandatoryBoosterAmmount(t), 0);
    EXPECT_EQ(pd.GetRegularBoosterAmmount(t), 2);
    EXPECT_TRUE(pd.ConsumeBooster(t, 1));
    EXPECT_EQ(pd.GetRegularBoosterAmmount(t), 1);
    EXPECT_FALSE(pd.ConsumeBooster(t, 2));
    EXPECT_EQ(pd.GetRegularBoosterAmmount(t), 1);

    // A split amount takes the mandatory charges first and never goes below zero.
    pd.AddMandatoryBoosterCharges(t, 1);
    EXPECT_TRUE(pd.ConsumeBooster(t, 2));
    EXPECT_EQ(pd.GetMandatoryBoosterAmmount(t), 0);
    EXPECT_EQ(pd.GetRegularBoosterAmmount(t), 0);
    // A negative amount is refused, as subtracting it would add charges.
    EXPECT_FALSE(pd.ConsumeBooster(t, -1));

    pd.SetBoosterCharges(t, 4);
    // Nothing is left queued, and the test never calls a save itself, so the values found after
    // Reopen were written by the booster calls.
    EXPECT_FALSE(pd.saveQueued);
    Reopen();
    PlayerData& again = GameDataBase::PlayerData();
    EXPECT_EQ(again.GetRegularBoosterAmmount(t), 4);
    EXPECT_TRUE(again.IsBoosterUnlocked(t));
    EXPECT_FALSE(again.IsBoosterAllowed(BoosterType::MagicHat));
}

TEST_F(PlayerDataTest, ValueChangesNotifyAndOnlyRequestASave) {
    PlayerData& pd = GameDataBase::PlayerData();
    int calls = 0;
    int token = pd.OnValueChanged.Subscribe([&] { ++calls; });
    pd.soundEnabled(false);
    pd.jumpCount(3);
    pd.ValueWasUpdated();
    // One call for each of the two setters and one for the explicit ValueWasUpdated.
    EXPECT_EQ(calls, 3);
    // The callback refers to a local variable, so it has to be removed before the test returns:
    // the record is unloaded only later, in TearDown.
    pd.OnValueChanged.Unsubscribe(token);
    EXPECT_TRUE(pd.saveQueued);
    // The setters only mark the record as changed. The key appears in the store once SaveQueued
    // runs.
    EXPECT_FALSE(PreferenceStore::HasKey("userData.dat"));
    pd.SaveQueued();
    EXPECT_FALSE(pd.saveQueued);
    EXPECT_TRUE(PreferenceStore::HasKey("userData.dat"));
    EXPECT_EQ(pd.GetValue(PlayerDataIntValues::Game_OrhtographicMax, 12), 12);
    EXPECT_EQ(pd.values.at(PlayerDataIntValues::Game_OrhtographicMax), 12);  // the default is stored
}

// Guards the stored format, since a renamed key would no longer match the documents players
// already have.
TEST_F(PlayerDataTest, StoredDocumentUsesTheFieldNamesAndValueNames) {
    PlayerData& pd = GameDataBase::PlayerData();
    bool a, b;
    pd.SetHighscore(0, 120, 2, a, b);
    pd.SetCompletionPercentage(55, 3);
    pd.AddMandatoryBoosterCharges(BoosterType::MetalBoots, 1);
    pd.selectedLevelIdx(2);
    pd.vibrateEnabled(true);
    // Set on purpose although it is missing from the expected keys: it belongs to the current run
    // and must not reach the document.
    pd.starsCollectedInLevel = 2;
    pd.SaveData();
    GameDataBase::SaveGameData();

    json doc = json::parse(PreferenceStore::GetString("userData.dat"));
    std::set<std::string> keys;
    for (auto& [k, v] : doc.items()) keys.insert(k);
    // Compares the whole set, so a field added, dropped or renamed in the writer fails here.
    EXPECT_EQ(keys, (std::set<std::string>{
                        "values", "levelHighscores", "completionPercentages", "boosterScores", "skins",
                        "game_OrthographicMax", "game_OrthographicMin", "game_OrthographicZoomSpeed",
                        "game_OrthographicZoomChangeDirectionSpeed", "game_DampeningX", "game_DampeningY",
                        "autoZoomToShow", "wonLastGame", "useStraightJumping", "usePlayerCenterJumping",
                        "useJumpThroughWalls"}));
    EXPECT_EQ(doc["values"]["SelectedLevelIdx"], 2);
    EXPECT_EQ(doc["values"]["UnlockedLevelIdx"], 2);
    EXPECT_EQ(doc["values"]["VibrateEnabled"], 1);
    // JSON object keys are strings, so level index 0 is stored under "0". Boosters are stored
    // under their names.
    EXPECT_EQ(doc["levelHighscores"]["0"], json::parse(R"({"score": 120, "stars": 2})"));
    EXPECT_EQ(doc["completionPercentages"]["3"], 55);
    EXPECT_EQ(doc["boosterScores"]["MetalBoots"],
              json::parse(R"({"mandatoryCharges": 1, "regularCharges": 0, "isUnlocked": false})"));
    // Indexing a missing key would also yield null here, so it is the key set above that proves
    // "skins" is written.
    EXPECT_TRUE(doc["skins"].is_null());
    EXPECT_EQ(doc["game_DampeningX"], 0.5);
    EXPECT_EQ(PreferenceStore::GetString("gameData.dat"), "{}");
}

// An unknown value, booster or top-level key is dropped without a log line, and an absent field
// keeps its default. The selected level 9 pulls the unlocked level to 9 although the document has
// no entry for it.
TEST_F(PlayerDataTest, ReaderTakesWhatIsPresentAndIgnoresTheRest) {
    PreferenceStore::SetString("userData.dat", R"({
        "values": {"MusicEnabled": 0, "SelectedLevelIdx": 9, "SomethingNew": 4},
        "boosterScores": {"MagicHat": {"regularCharges": 2}, "Jetpack": {"regularCharges": 9}},
        "wonLastGame": true,
        "extra": [1, 2, 3]
    })");
    engine::LogCapture log;
    PlayerData& pd = GameDataBase::PlayerData();
    EXPECT_TRUE(log.lines().empty());
    EXPECT_FALSE(pd.musicEnabled());
    EXPECT_TRUE(pd.soundEnabled());
    EXPECT_EQ(pd.selectedLevelIdx(), 9);
    EXPECT_EQ(pd.unlockedLevelIdx(), 9);
    EXPECT_EQ(pd.GetRegularBoosterAmmount(BoosterType::MagicHat), 2);
    EXPECT_EQ(pd.boosterScores.size(), 1u);
    EXPECT_TRUE(pd.wonLastGame);
    EXPECT_FLOAT_EQ(pd.game_OrthographicMax, 15);
}

TEST_F(PlayerDataTest, CorruptDocumentIsKeptAsACopyBeforeAnythingOverwritesIt) {
    // Cut off in the middle of an object, so it is not JSON at all. The readable level 12 near its
    // start is not salvaged, and the record falls back to defaults.
    const std::string broken = R"({"values": {"SelectedLevelIdx": 12}, "levelHighscores": {"0": {"score": 5)";
    PreferenceStore::SetString("userData.dat", broken);
    // Puts the broken text on disk, so that the load after Reopen meets it as a new run would.
    PreferenceStore::Save();
    Reopen();
    engine::LogCapture log;
    PlayerData& pd = GameDataBase::PlayerData();
    EXPECT_EQ(pd.selectedLevelIdx(), 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Player data userData.dat is corrupt"));
    EXPECT_TRUE(log.Contains("userData.dat.corrupt"));
    // Overwrites the main document with good data. The copy made during the load has to survive
    // this.
    pd.SaveData();
    Reopen();
    EXPECT_EQ(PreferenceStore::GetString("userData.dat.corrupt"), broken);

    // A document with one bad value keeps the rest, and a second corrupt text gets its own copy.
    const std::string partly = R"({"values": {"SelectedLevelIdx": "twelve", "SoundEnabled": 0},
                                   "levelHighscores": {"x": {}, "3": {"score": 7, "stars": 1}}})";
    PreferenceStore::SetString("userData.dat", partly);
    GameDataBase::Unload();
    // Leaves only the messages of the second load for the checks below.
    log.Clear();
    PlayerData& salvaged = GameDataBase::PlayerData();
    EXPECT_FALSE(salvaged.soundEnabled());
    EXPECT_EQ(salvaged.GetLevelHighscore(3)->score, 7);
    EXPECT_TRUE(log.Contains("values.SelectedLevelIdx: expected an integer"));
    EXPECT_TRUE(log.Contains("levelHighscores.x: not a level index"));
    // The first copy must not be replaced by the newer text, which goes under the next free name.
    EXPECT_EQ(PreferenceStore::GetString("userData.dat.corrupt"), broken);
    EXPECT_EQ(PreferenceStore::GetString("userData.dat.corrupt.2"), partly);
}

TEST_F(PlayerDataTest, PrefsStoreTypedValues) {
    HCPlayerPrefs::SetBool("flag", true);
    EXPECT_EQ(PreferenceStore::GetInt("flag"), 1);
    EXPECT_TRUE(HCPlayerPrefs::GetBool("flag"));
    // Booleans are stored as integers, and a value other than 0 or 1 still reads as true.
    PreferenceStore::SetInt("flag", 7);
    EXPECT_TRUE(HCPlayerPrefs::GetBool("flag"));
    EXPECT_TRUE(HCPlayerPrefs::GetBool("absent", true));
    // The value comes first and the key second. A string literal converts to bool more readily
    // than to std::string, so this also checks that text is stored as text.
    HCPlayerPrefs::SetPlayerPref("text", "k1");
    HCPlayerPrefs::SetPlayerPref(2.5f, "k2");
    HCPlayerPrefs::SetPlayerPref(false, "k3");
    EXPECT_EQ(HCPlayerPrefs::GetString("k1"), "text");
    EXPECT_FLOAT_EQ(HCPlayerPrefs::GetFloat("k2"), 2.5f);
    // The stored 0 must win over the default of 9, which is meant for absent keys.
    EXPECT_EQ(HCPlayerPrefs::GetInt("k3", 9), 0);
}

TEST_F(PlayerDataTest, PrefsDateTimesPackTheKindIntoTheTopBits) {
    DateTime local{637000000000000000, DateTime::Kind::Local};
    HCPlayerPrefs::SetDateTime("when", local);
    // Local is 2 in the top two bits, which sets the sign bit, so the stored text is a negative
    // number. The ticks fit in the 62 bits below.
    EXPECT_EQ(PreferenceStore::GetString("when"), std::to_string(637000000000000000LL | (2LL << 62)));
    EXPECT_EQ(HCPlayerPrefs::GetDateTime("when", {}), local);
    DateTime utc = DateTime::FromUnixSeconds(0);
    HCPlayerPrefs::SetPlayerPref(utc, "epoch");
    EXPECT_EQ(HCPlayerPrefs::GetDateTime("epoch", {}).ticks, DateTime::kUnixEpochTicks);

    const DateTime def{42, DateTime::Kind::Utc};
    engine::LogCapture log;
    EXPECT_EQ(HCPlayerPrefs::GetDateTime("absent", def), def);
    PreferenceStore::SetString("empty", "");
    EXPECT_EQ(HCPlayerPrefs::GetDateTime("empty", def), def);
    EXPECT_TRUE(log.lines().empty());
    // Text, trailing characters and an impossible number each give the default and one log line,
    // three in all. Since a valid local date is negative too, -1 cannot be refused for its sign
    // alone.
    for (const char* bad : {"yesterday", "12x", "-1"}) {
        PreferenceStore::SetString("bad", bad);
        EXPECT_EQ(HCPlayerPrefs::GetDateTime("bad", def), def) << bad;
    }
    EXPECT_EQ(log.Count("Stored date bad is not a date"), 3);
}
