/*
 * Checks how skins are chosen, unlocked and loaded, using a small hand-made list for the rules and
 * the shipped data for its soundness. Statistics feed conditions, completed conditions unlock the
 * skins that name them, and the unlocks are themselves counted as a statistic that further
 * conditions can watch. The preference store, conditions and skin data are shared by the whole
 * process, so the fixture swaps them in and puts them back around each test.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/App.h"
#include "engine/platform/PreferenceStore.h"
#include "game/HyperCasual/ConditionsManager.h"
#include "game/HyperCasual/Skins/SkinUnlockToggle.h"
#include "game/HyperCasual/Skins/SkinsData.h"
#include "game/HyperCasual/Skins/SkinsState.h"
#include "game/HyperCasual/StatisticsService.h"

using engine::PreferenceStore;
using namespace HyperCasual;
using namespace HyperCasual::Skins;

namespace {

// Skins "free" (no condition), "red" (50 red blocks in total), "unlocks" (2 conditions completed),
// with a condition "orphan" (level 3 played) that no skin uses.
class SkinsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the unique name over the X characters, so this must be a writable array
        // and not a pointer to a literal.
        char tmpl[] = "/tmp/sparkwell-skins-XXXXXX";
        dir_ = mkdtemp(tmpl);
        PreferenceStore::Open(dir_.string());
        app_ = std::make_unique<engine::App>();
        StatisticsService::isInRun = false;
        auto* manager = ConditionsManager::Instance();
        ASSERT_TRUE(manager);
        // The manager is shared, so its own list is kept here and restored in TearDown.
        savedConditions_ = manager->conditionsList;
        manager->conditionsList = {Condition("red", "light_red_blocks", 50),
                                   Condition("orphan", "play_level", 3),
                                   Condition("unlocks", "unlock_skin", 2)};
        std::string error;
        // Parsed only after the conditions are replaced, because a skin that names an unknown
        // condition is refused. "free" stands second on purpose: the first open skin is then not
        // simply the first entry.
        auto data = SkinsData::FromJson(nlohmann::json::parse(R"({"list":[
            {"id":"red","condition":"red","modelResourcePath":"Red"},
            {"id":"free","modelResourcePath":"Free"},
            {"id":"unlocks","condition":"unlocks","modelResourcePath":"Unlocks"}]})"),
                                        error);
        ASSERT_TRUE(data) << error;
        SkinsData::SetInstance(std::move(data));
    }
    // Skin data and conditions are put back while the app still exists. The store closes after the
    // app is gone, and its folder is deleted last.
    void TearDown() override {
        SkinsData::Unload();
        ConditionsManager::Instance()->conditionsList = savedConditions_;
        app_.reset();
        StatisticsService::isInRun = false;
        PreferenceStore::Close();
        std::filesystem::remove_all(dir_);
    }
    // Builds a condition on the lifetime total that completes once the total is equal to or above
    // the value.
    static ConditionData Condition(const char* id, const char* stat, int value) {
        ConditionData c;
        c.id = id;
        c.statId = stat;
        c.type = ConditionData::Type::Total;
        c.op = ConditionData::Operator::GTE;
        c.value = value;
        return c;
    }
    std::filesystem::path dir_;
    std::unique_ptr<engine::App> app_;
    std::vector<ConditionData> savedConditions_;
};

}  // namespace

TEST_F(SkinsFixture, FirstRunChoosesTheFirstFreeSkinAndAnUnknownStoredIdFallsBack) {
    SkinsData* skins = SkinsData::Instance();
    EXPECT_EQ(skins->CurrentSkin()->id, "free");
    EXPECT_EQ(PreferenceStore::GetString("current_skin_id"), "free");
    EXPECT_EQ(skins->CurrentSkinIndex(), 1);
    // An id that is not in the list must not only resolve to "free" but also be replaced by it in
    // the store.
    SkinsData::SetCurrentSkinId("gone");
    EXPECT_EQ(skins->GetCurrentSkinResourcePath(), "Free");
    EXPECT_EQ(PreferenceStore::GetString("current_skin_id"), "free");
}

TEST_F(SkinsFixture, UnlockCheckUnlocksEarnedSkinsCountsThemAndChainsOnTheCount) {
    SkinsData* skins = SkinsData::Instance();
    EXPECT_EQ(skins->UnlockedCount(), 1);
    EXPECT_FALSE(SkinsState::CheckConditionsForNewSkins()) << "nothing moved";

    // 20 of 50 is progress without completion, so the check returns no list at all and the
    // new-skins flag stays down.
    StatisticsService::CountStat("light_red_blocks", 20);
    auto progressOnly = SkinsState::CheckConditionsForNewSkins();
    EXPECT_FALSE(progressOnly) << "progress without a completion unlocks nothing";
    EXPECT_FALSE(SkinsState::HasNewSkins());

    // 20 + 30 reaches exactly 50, enough for "red", and level 3 completes "orphan" in the same
    // check.
    StatisticsService::CountStat("light_red_blocks", 30);
    StatisticsService::SetStat("play_level", 3);
    auto unlocked = SkinsState::CheckConditionsForNewSkins();
    ASSERT_TRUE(unlocked);
    // Two completions count two unlocks, which completes "unlocks" in the second pass.
    ASSERT_EQ(unlocked->size(), 2u);
    EXPECT_EQ((*unlocked)[0]->id, "red");
    EXPECT_EQ((*unlocked)[1]->id, "unlocks");
    EXPECT_EQ(PreferenceStore::GetInt("skin_red"), 1);
    // The total is 2 and not 3: "orphan" counts although no skin uses it, while the completion of
    // "unlocks" in the second pass adds nothing here.
    EXPECT_EQ(StatisticsService::GetStatValueTotal("unlock_skin"), 2);
    EXPECT_TRUE(SkinsState::HasNewSkins());
    EXPECT_EQ(skins->UnlockedCount(), 3);
    EXPECT_FALSE(SkinsState::CheckConditionsForNewSkins()) << "announced once";
}

// Separates two results that are easy to confuse: no value means that nothing completed, while an
// empty list means that something completed but no skin belongs to it.
TEST_F(SkinsFixture, AConditionWithoutASkinGivesAnEmptyListAndStillRaisesNewSkins) {
    StatisticsService::SetStat("play_level", 3);
    auto unlocked = SkinsState::CheckConditionsForNewSkins();
    ASSERT_TRUE(unlocked);
    EXPECT_TRUE(unlocked->empty());
    EXPECT_TRUE(SkinsState::HasNewSkins());
}

TEST_F(SkinsFixture, TheStoredMarkAndTheDeveloperSwitchUnlock) {
    const SkinConfig* red = SkinsData::Instance()->Find("red");
    EXPECT_FALSE(red->Unlocked());
    SkinUnlockToggle::IsOn = true;
    EXPECT_TRUE(red->Unlocked());
    // The switch is static, so it has to go off again, both for later tests and to let the stored
    // mark below prove itself alone.
    SkinUnlockToggle::IsOn = false;
    red->SetUnlocked(true);
    EXPECT_TRUE(red->Unlocked());
}

TEST(SkinsAsset, TheShippedSkinsLoadWithTheirConditions) {
    // Drops whatever instance an earlier test left, so that Instance() loads the shipped list.
    SkinsData::Unload();
    SkinsData* skins = SkinsData::Instance();
    ASSERT_TRUE(skins);
    EXPECT_GE(skins->Count(), 12);
    int free = 0;
    for (const auto& s : skins->list) {
        free += s.condition ? 0 : 1;
        EXPECT_FALSE(s.description.empty()) << s.id;
    }
    EXPECT_GE(free, 1);
    // The division is integral: with 13 skins the limit is 6, so at most 5 may be free.
    EXPECT_LT(free, skins->Count() / 2);
    SkinsData::Unload();
}

TEST(SkinsAsset, BadListsAreRefusedWithTheReason) {
    // In order: a list that is not an array, a skin without a model path, two skins with one id,
    // and a condition that does not exist.
    for (const char* bad :
         {R"({"list":3})", R"({"list":[{"id":"a"}]})",
          R"({"list":[{"id":"a","modelResourcePath":"A"},{"id":"a","modelResourcePath":"B"}]})",
          R"({"list":[{"id":"a","modelResourcePath":"A","condition":"no_such_condition"}]})"}) {
        std::string error;
        EXPECT_FALSE(SkinsData::FromJson(nlohmann::json::parse(bad), error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}
