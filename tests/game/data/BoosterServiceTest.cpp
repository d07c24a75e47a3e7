/*
 * Checks how boosters are unlocked, stocked, bought and configured. The fixture gives each service
 * test an empty preference store, a new App and a hand-made configuration, so charges and unlocks
 * start from nothing. Tests then follow the player's path: reach a level, close the unlock popup,
 * receive charges, spend them. The last two tests leave the service aside and read
 * BoostersConfiguration directly, once from the shipped asset and once from JSON with bad entries.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/platform/PreferenceStore.h"
#include "game/Data/BoosterService.h"
#include "game/Data/GameDataBase.h"

using namespace Sparkwell::Data;
using nlohmann::json;

namespace {

// A service over a known configuration, fresh saves, and a scene for the service to live in.
class BoosterServiceTest : public ::testing::Test {
protected:
    // The order matters: the preference store is opened on the empty folder and the game database
    // unloaded before the service is fetched, so that it cannot start from an earlier test's
    // saves. The App has to exist before Instance() is called.
    void SetUp() override {
        // mkdtemp replaces the X's in place, so the template must be a writable array and not a
        // pointer to a literal.
        char tmpl[] = "/tmp/sparkwell-boosters-XXXXXX";
        dir_ = mkdtemp(tmpl);
        engine::PreferenceStore::Open(dir_.string());
        GameDataBase::Unload();
        app_ = std::make_unique<engine::App>();
        service = BoosterService::Instance();
        service->boosterConfig = Config(4, 4);
    }
    // Undoes SetUp from the inside out: the App goes while the store is still open, and the folder
    // is deleted only once the store is closed.
    void TearDown() override {
        app_.reset();
        GameDataBase::Unload();
        engine::PreferenceStore::Close();
        std::filesystem::remove_all(dir_);
    }
    // Spring shoes and metal boots at the given level indices, the hat left out.
    static BoostersConfiguration Config(int shoesAt, int bootsAt) {
        // initialBoosterUnlockCharges keeps its default of 3, which the charge counts in these
        // tests rest on.
        BoostersConfiguration c;
        c.boosters = {{BoosterType::SpringShoes, shoesAt, "弹簧鞋", "三段跳"},
                      {BoosterType::MetalBoots, bootsAt, "铁靴", "不怕尖刺"}};
        return c;
    }
    // What the unlock popup does when it closes.
    void CloseUnlockPopup(BoosterType t) {
        // Unlocking comes first because regular charges are added only to a booster the player
        // already holds. One forced charge plus 3 - 1 = 2 regular ones make up the configured 3.
        service->UnlockBooster(t);
        service->AddMandatoryBoosterCharges(t, 1);
        service->AddRegularBoosterCharges(t, service->boosterConfig.initialBoosterUnlockCharges - 1);
    }
    BoosterService* service = nullptr;

private:
    std::filesystem::path dir_;
    std::unique_ptr<engine::App> app_;
};

}  // namespace

TEST_F(BoosterServiceTest, UnlockPopupComesOnceAtTheUnlockLevelAndLeavesOneForcedAndTwoStockedCharges) {
    const BoosterType shoes = BoosterType::SpringShoes;
    service->boosterConfig = Config(4, 9);
    EXPECT_FALSE(service->ShouldShowBoosterUnlockedPopup(3));
    EXPECT_FALSE(service->IsBoosterUnlocked(shoes));
    ASSERT_TRUE(service->ShouldShowBoosterUnlockedPopup(4));
    EXPECT_EQ(service->GetCurrentUnlockedBooster(4), shoes);
    EXPECT_TRUE(service->ShouldShowBoosterUnlockedPopup(7))
        << "a level past the unlock level also presents it";

    CloseUnlockPopup(shoes);
    EXPECT_FALSE(service->ShouldShowBoosterUnlockedPopup(4));
    EXPECT_TRUE(service->IsBoosterUnlocked(shoes));
    EXPECT_TRUE(service->ShouldShowBoosterPopup());
    EXPECT_EQ(service->GetMandatoryBoosterAmmount(shoes), 1);
    EXPECT_EQ(service->GetRegularBoosterAmmount(shoes), 2);
    EXPECT_EQ(service->GetTotalBoosterAmmount(shoes), 3);

    // The forced charge goes first; the booster then has its two regular ones.
    ASSERT_TRUE(service->PurchaseBooster(shoes));
    // The purchase drew on the forced stock alone: 1 and 2 became 0 and 2.
    EXPECT_EQ(service->GetMandatoryBoosterAmmount(shoes), 0);
    EXPECT_EQ(service->GetRegularBoosterAmmount(shoes), 2);
    EXPECT_EQ(service->GetCurrentActiveBoosters(), std::vector<BoosterType>{shoes});
    service->ConsumeCurrentActiveBoostres();
    EXPECT_TRUE(service->GetCurrentActiveBoosters().empty());
}

TEST_F(BoosterServiceTest, BoostersReachingTheirLevelTogetherArePresentedOneAtATimeInConfigurationOrder) {
    // Listed shoes first, then boots, both at level index 4.
    EXPECT_EQ(service->GetCurrentUnlockedBooster(4), BoosterType::SpringShoes);
    CloseUnlockPopup(BoosterType::SpringShoes);
    ASSERT_TRUE(service->ShouldShowBoosterUnlockedPopup(4));
    EXPECT_EQ(service->GetCurrentUnlockedBooster(4), BoosterType::MetalBoots);
    CloseUnlockPopup(BoosterType::MetalBoots);
    EXPECT_FALSE(service->ShouldShowBoosterUnlockedPopup(4));
    // The fallback is also a real booster type, so callers must ask ShouldShowBoosterUnlockedPopup
    // before they trust this result.
    EXPECT_EQ(service->GetCurrentUnlockedBooster(4), BoosterType::MagicHat) << "none left: the fallback";

    // Order follows the list, not the enumeration.
    service->boosterConfig.boosters = {{BoosterType::MetalBoots, 2, "", ""},
                                       {BoosterType::MagicHat, 2, "", ""}};
    EXPECT_EQ(service->GetCurrentUnlockedBooster(2), BoosterType::MagicHat);
}

TEST_F(BoosterServiceTest, PurchaseWithoutAChargeAddsNothingAndUnconfiguredBoostersAreNeverOffered) {
    EXPECT_FALSE(service->PurchaseBooster(BoosterType::SpringShoes));
    EXPECT_TRUE(service->GetCurrentActiveBoosters().empty());

    CloseUnlockPopup(BoosterType::SpringShoes);
    // The three purchases use up the one forced and two regular charges, so the fourth is refused.
    // The active list gains an entry per purchase, even for the same booster.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(service->PurchaseBooster(BoosterType::SpringShoes));
    EXPECT_FALSE(service->PurchaseBooster(BoosterType::SpringShoes));
    EXPECT_EQ(service->GetCurrentActiveBoosters().size(), 3u);

    // The hat is not configured: no level, no texts, no popup at any level.
    EXPECT_EQ(service->GetBoosterUnlockLevel(BoosterType::MagicHat), -1);
    EXPECT_EQ(service->GetBoosterNameByType(BoosterType::MagicHat), "");
    EXPECT_EQ(service->GetBoosterDescriptionByType(BoosterType::MagicHat), "");
    // The missing level is reported as -1, and a bare comparison of 100 with -1 would call it
    // reached. An unconfigured booster therefore has to be ruled out before levels are compared.
    EXPECT_FALSE(service->IsLevelReachedForBooster(BoosterType::MagicHat, 100));
    EXPECT_FALSE(service->IsBoosterUnlockLevel(BoosterType::MagicHat, 100));
    EXPECT_EQ(service->GetBoosterNameByType(BoosterType::MetalBoots), "铁靴");
    EXPECT_EQ(service->GetBoosterDescriptionByType(BoosterType::MetalBoots), "不怕尖刺");
}

TEST_F(BoosterServiceTest, AChargeEarnedBeforeTheUnlockLevelMakesTheBoosterUsableAndTheUnlockStillComes) {
    // The level-end video grants a forced charge even to a booster not reached yet.
    service->AddMandatoryBoosterCharges(BoosterType::MetalBoots, 1);
    // Holding a charge is enough to count as unlocked, though UnlockBooster was never called.
    // ShouldShowBoosterPopup does not follow from it and stays false here, whereas it is true
    // after a real unlock.
    EXPECT_TRUE(service->IsBoosterUnlocked(BoosterType::MetalBoots));
    EXPECT_FALSE(service->ShouldShowBoosterPopup());
    // The shop's video adds to a booster the player holds, and to no other.
    service->AddRegularBoosterCharges(BoosterType::MetalBoots, 1);
    service->AddRegularBoosterCharges(BoosterType::SpringShoes, 1);
    EXPECT_EQ(service->GetTotalBoosterAmmount(BoosterType::MetalBoots), 2);
    EXPECT_FALSE(service->IsBoosterUnlocked(BoosterType::SpringShoes));
    // Both boosters have level index 4. The boots' early charges do not mark their unlock as
    // presented, so they still get their turn once the shoes are done.
    EXPECT_TRUE(service->ShouldShowBoosterUnlockedPopup(4));
    EXPECT_EQ(service->GetCurrentUnlockedBooster(5), BoosterType::SpringShoes);
    CloseUnlockPopup(BoosterType::SpringShoes);
    EXPECT_EQ(service->GetCurrentUnlockedBooster(5), BoosterType::MetalBoots);
}

TEST(BoostersConfigurationTest, TheShippedAssetConfiguresEachBoosterOnceInCurveOrder) {
    // Unloading first makes Instance() load the asset anew instead of handing back a configuration
    // that is already held.
    BoostersConfiguration::Unload();
    const BoostersConfiguration* c = BoostersConfiguration::Instance();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->initialBoosterUnlockCharges, 3);
    ASSERT_EQ(c->boosters.size(), 3u);
    // Starting at -1 lets the first booster unlock at level index 0. The comparison below is
    // strict, so no two shipped boosters may share a level.
    int last = -1;
    for (const auto& b : c->boosters) {
        // Addresses are compared, not contents: the lookup must lead back to this very entry,
        // which two entries of the same type could not both satisfy.
        EXPECT_EQ(c->GetSpecificBoosterConfigByType(b.boosterType), &b) << ToString(b.boosterType);
        EXPECT_GT(b.BoosterUnlockLevel, last) << "listed in the order they unlock";
        last = b.BoosterUnlockLevel;
        EXPECT_FALSE(b.BoosterName.empty());
        EXPECT_FALSE(b.BoosterDescription.empty());
    }
}

TEST(BoostersConfigurationTest, BadEntriesAreLeftOutAndBadFieldsKeepTheirDefaults) {
    engine::LogCapture log;
    auto c = BoostersConfiguration::FromJson(json::parse(R"({
        "boosters": [
            {"boosterType": 2, "BoosterUnlockLevel": 5, "BoosterName": "铁靴"},
            {"boosterType": 7, "BoosterUnlockLevel": 1},
            {"BoosterUnlockLevel": 3},
            "MagicHat",
            {"boosterType": 1, "BoosterUnlockLevel": "soon", "BoosterDescription": "跳三次"}
        ],
        "initialBoosterUnlockCharges": "many"
    })"));
    ASSERT_NE(c, nullptr);
    // Entries 0 and 4 remain. The unknown type 7, the entry without a type and the bare string are
    // dropped, so the shoes move up to index 1.
    ASSERT_EQ(c->boosters.size(), 2u);
    EXPECT_EQ(c->boosters[0].boosterType, BoosterType::MetalBoots);
    EXPECT_EQ(c->boosters[0].BoosterUnlockLevel, 5);
    EXPECT_EQ(c->boosters[1].boosterType, BoosterType::SpringShoes);
    // The unreadable level falls back to 0 without costing the entry its other fields; its
    // description is still read.
    EXPECT_EQ(c->boosters[1].BoosterUnlockLevel, 0);
    EXPECT_EQ(c->boosters[1].BoosterDescription, "跳三次");
    EXPECT_EQ(c->initialBoosterUnlockCharges, 3);
    // Log messages use the position in the source list, which is why boosters[3] can be named
    // although only two entries were kept.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "boosters[1]"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "boosters[3]"));
    EXPECT_EQ(BoostersConfiguration::FromJson(json::array()), nullptr);
}
