/*
 * Checks the counting of statistics, what reaches disk and when, and how conditions turn the
 * counts into progress and completion. A statistic has an in-run, an in-row and a total value;
 * outside a run a count is stored at once, and during a run it waits for EndRun. Conditions are
 * updated after a run and remember their best progress. The run flag is static, so the fixture
 * clears it before and after each test, and a restart is imitated by reopening the store from the
 * same folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/platform/PreferenceStore.h"
#include "game/HyperCasual/ConditionsManager.h"
#include "game/HyperCasual/GameStats.h"
#include "game/HyperCasual/StatisticsService.h"

using engine::PreferenceStore;
using namespace HyperCasual;

namespace {

// A fresh store in its own folder and a scene to hold the service.
class StatsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/sparkwell-stats-XXXXXX";
        dir_ = mkdtemp(tmpl);
        PreferenceStore::Open(dir_.string());
        // The store is opened before the app, so that a service created in its scene finds this
        // test's folder.
        app_ = std::make_unique<engine::App>();
        StatisticsService::isInRun = false;
    }
    void TearDown() override {
        app_.reset();
        StatisticsService::isInRun = false;
        PreferenceStore::Close();
        std::filesystem::remove_all(dir_);
    }
    // What the next process finds: the store from disk and a new service.
    void Restart() {
        // The service goes away with the app before the store is closed and reopened, so values
        // seen afterwards can only come from disk.
        app_.reset();
        PreferenceStore::Close();
        PreferenceStore::Open(dir_.string());
        app_ = std::make_unique<engine::App>();
    }
    // The default of -1 tells a key that was never written from one that holds 0.
    static int Stored(const std::string& key) { return PreferenceStore::GetInt(key, -1); }
    std::filesystem::path dir_;
    std::unique_ptr<engine::App> app_;
};

ConditionData RedInRun(int value) {
    ConditionData c;
    c.id = "red_run";
    c.statId = GameStats::light_red_blocks;
    c.type = ConditionData::Type::InRun;
    c.op = ConditionData::Operator::GTE;
    c.value = value;
    return c;
}

}  // namespace

TEST_F(StatsFixture, CountsOutsideARunReachTheStoreAtOnceAndInsideOnlyAtTheEnd) {
    StatisticsService::CountStat("light_blocks", 1);
    EXPECT_EQ(Stored("Stat_Total_light_blocks"), 1);

    StatisticsService::StartRun();
    StatisticsService::CountStat("light_blocks", 2);
    // The service already counts 2 in the run, yet the disk still has the 1 from before it.
    EXPECT_EQ(Stored("Stat_Total_light_blocks"), 1);
    EXPECT_EQ(StatisticsService::GetStatValueInRun("light_blocks"), 2);
    EXPECT_EQ(StatisticsService::GetStatValueInRow("light_blocks"), 2);
    // Merely reading a statistic must not make EndRun write a key for it.
    StatisticsService::GetStat("untouched");
    StatisticsService::EndRun();
    EXPECT_EQ(Stored("Stat_Total_light_blocks"), 3);
    EXPECT_EQ(Stored("Stat_Total_untouched"), -1) << "a stat not counted in the run is not written";
    EXPECT_EQ(StatisticsService::GetStatValueInRun("light_blocks"), 2) << "readable until the next run";

    Restart();
    EXPECT_EQ(StatisticsService::GetStatValueTotal("light_blocks"), 3);
    EXPECT_EQ(StatisticsService::GetStatMaxInRun("light_blocks"), 2);
    // The in-run value is not carried over a restart; only the total of 1 + 2 and the best run of
    // 2 are.
    EXPECT_EQ(StatisticsService::GetStatValueInRun("light_blocks"), 0);
}

// The best run starts from a stored 5: a run of 3 leaves it, a run of 6 replaces it. The best row
// has no stored value, so the first run already sets it to 3.
TEST_F(StatsFixture, EndRunKeepsTheBestRunAndRow) {
    PreferenceStore::SetInt("Stat_MaxInRun_s", 5);
    struct Case {
        int counted, expectedBest;
    } cases[] = {{3, 5}, {6, 6}};
    for (const auto& c : cases) {
        StatisticsService::StartRun();
        StatisticsService::CountStat("s", c.counted);
        StatisticsService::EndRun();
        EXPECT_EQ(Stored("Stat_MaxInRun_s"), c.expectedBest) << c.counted;
        EXPECT_EQ(Stored("Stat_MaxInRow_s"), c.counted == 3 ? 3 : 6);
    }
    // The row is 6 and not 9, so it began again with the second run, while the total adds both: 3
    // + 6.
    EXPECT_EQ(StatisticsService::GetStat("s")->ToString(), "[Stat=s : InRun=6 InRow=6 Total=9 ]");
}

TEST_F(StatsFixture, SetStatWritesAtOnceAndRaisesTheEvent) {
    std::vector<std::string> raised;
    int token =
        StatisticsService::StatUpdated.Subscribe([&](const std::string& id) { raised.push_back(id); });
    // The run is left open, to show that SetStat reaches the store even then, unlike CountStat.
    StatisticsService::StartRun();
    StatisticsService::SetStat("play_level", 7);
    StatisticsService::CountStat("x", 1);
    // Resetting the row leaves the in-run value at 1 but raises the event again, which is why "x"
    // is listed twice below.
    StatisticsService::ResetStatInRow("x", 0);
    // The handler refers to a local vector and the event is static, so it must be removed before
    // the test returns.
    StatisticsService::StatUpdated.Unsubscribe(token);
    EXPECT_EQ(Stored("Stat_Total_play_level"), 7);
    EXPECT_EQ(StatisticsService::GetStatValueInRow("x"), 0);
    EXPECT_EQ(StatisticsService::GetStatValueInRun("x"), 1);
    EXPECT_EQ(raised, (std::vector<std::string>{"play_level", "x", "x"}));
}

TEST_F(StatsFixture, AnInRunConditionReportsItsProgressThenCompletesOnce) {
    // A manager of the test's own keeps the shared conditions out of it. The reference c points
    // into its list, so the list must not be changed from here on.
    ConditionsManager manager;
    manager.conditionsList = {RedInRun(10)};
    const ConditionData& c = manager.conditionsList[0];
    // Plays a whole run with one count and returns the conditions that UpdateConditions reports as
    // moved.
    auto playRun = [&](int red) {
        StatisticsService::StartRun();
        StatisticsService::CountStat(GameStats::light_red_blocks, red);
        StatisticsService::EndRun();
        return manager.UpdateConditions();
    };
    // Listed means progressed, not completed: 4 of 10 is already reported.
    EXPECT_EQ(playRun(4).size(), 1u);
    EXPECT_EQ(c.MaxProgress(), 4);
    EXPECT_EQ(playRun(7).size(), 1u);
    EXPECT_EQ(c.MaxProgress(), 7);
    EXPECT_TRUE(playRun(3).empty()) << "a smaller run keeps the best and is not listed";
    EXPECT_EQ(c.MaxProgress(), 7);
    EXPECT_EQ(manager.GetConditionProgress(c).x, 7);
    EXPECT_EQ(playRun(10).size(), 1u);
    EXPECT_TRUE(c.DidComplete());
    EXPECT_EQ(c.MaxProgress(), 10);
    EXPECT_TRUE(playRun(12).empty()) << "a completed condition is never evaluated again";
    EXPECT_EQ(manager.GetConditionProgress(c).x, 10);
    EXPECT_TRUE(manager.IsComplete("red_run"));
    EXPECT_FALSE(manager.IsComplete("nope"));
}

// The checked value stands on the left of the operator and the condition's value, 5, on the right,
// so LT holds for 4. An operator outside the enum is never complete.
TEST(ConditionData, OperatorsCompareTheCheckedValue) {
    using Op = ConditionData::Operator;
    struct Case {
        Op op;
        int check;
        bool complete;
    } cases[] = {{Op::EQ, 5, true},  {Op::EQ, 4, false}, {Op::NE, 4, true},
                 {Op::LT, 4, true},  {Op::LT, 5, false}, {Op::LTE, 5, true},
                 {Op::GT, 5, false}, {Op::GTE, 5, true}, {static_cast<Op>(9), 5, false}};
    for (const auto& c : cases) {
        ConditionData d;
        d.op = c.op;
        d.value = 5;
        EXPECT_EQ(d.IsComplete(c.check), c.complete) << static_cast<int>(c.op) << " " << c.check;
    }
}

TEST(ConditionData, ReadsRecordsAndRefusesBadOnes) {
    std::string error;
    auto c = ConditionData::FromJson(
        nlohmann::json::parse(
            R"({"statId":"light_blocks","op":5,"type":2,"value":100,"autoGenrateId":true})"),
        error);
    ASSERT_TRUE(c) << error;
    // With the generated id switched on, a record without an id gets the statistic and the value
    // joined by an underscore.
    EXPECT_EQ(c->id, "light_blocks_100");
    // Refused in order: no statistic, an operator number out of range, a value given as text, and
    // a record that is not an object.
    for (const char* bad : {R"({"id":"a"})", R"({"id":"a","statId":"s","op":7})",
                            R"({"id":"a","statId":"s","value":"3"})", R"([1])"}) {
        // Cleared each time, so that a message left by the previous record cannot pass for this
        // one's.
        error.clear();
        EXPECT_FALSE(ConditionData::FromJson(nlohmann::json::parse(bad), error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}

TEST(ConditionsAsset, TheShippedConditionsAllLoad) {
    ConditionsManager::Unload();
    ConditionsManager* m = ConditionsManager::Instance();
    ASSERT_TRUE(m);
    EXPECT_GE(m->conditionsList.size(), 10u);
    for (const auto& c : m->conditionsList) {
        EXPECT_FALSE(c.description.empty()) << c.id;
        // The unlock counter is accepted by itself, next to the types that GetTypes lists; a
        // misspelt statistic would leave its condition unreachable.
        bool known = c.statId == GameStats::unlock_skin;
        for (const auto& t : GameStats::GetTypes()) known = known || t == c.statId;
        EXPECT_TRUE(known) << c.id << " watches an unknown statistic " << c.statId;
    }
}
