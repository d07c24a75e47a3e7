/*
 * Follows an A/B test from its request to its final state and checks what each group changes in
 * the configuration. The engagement answer comes from a local file, so a test chooses the outcome
 * by writing, removing or omitting it. Results arrive later through an event, which is why tests
 * step time before reading them. The last test needs no service and feeds group names straight to
 * the configuration holders.
 */
#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "game/Game/ReviveConfig.h"
#include "game/HyperCasual/ABTestState.h"
#include "game/HyperCasual/NativeCampaignConfig.h"
#include "tests/game/services/ServicesFixture.h"

using HyperCasual::ABTestData;
using HyperCasual::AbTestService;

namespace {
class AbTests : public ServicesFixture {
protected:
    void TearDown() override {
        // The event is static and its handler holds this fixture, so it is removed before the
        // fixture goes away.
        AbTestService::OnRecievedConfiguration.Unsubscribe(token_);
        engine::Device::ClearReachabilityOverride();
        ServicesFixture::TearDown();
    }
    // Answers the engagement request from the data directory's local file.
    void Answer(const std::string& group) {
        // The group has to sit under needGLD, parameters, gldVersion for the service to find it.
        nlohmann::json j = {{"needGLD", {{"parameters", {{"gldVersion", group}}}}}};
        std::ofstream(std::filesystem::path(dataDir()) / "engagement.json") << j.dump();
    }
    // Reachability is set before the run starts, and the subscription comes last, once the
    // services are ready. Call it first in a test; without it, results stays empty.
    void Ready() {
        engine::Device::SetReachabilityForTests(engine::Device::Reachability::ViaLocalArea);
        StartRun();
        BindAndWaitReady();
        token_ = AbTestService::OnRecievedConfiguration.Subscribe(
            [this](ABTestData*, const std::string& r) { results.push_back(r); });
    }
    // Only the two groups listed as valid can include the user; a name outside them ends in
    // exclusion.
    static std::shared_ptr<ABTestData> NativeCampaignTest() {
        auto d = std::make_shared<ABTestData>();
        d->test_key = HyperCasual::NativeCampaignConfig::kTestKey;
        d->validResponses = {HyperCasual::NativeCampaignConfig::kGroupOn,
                             HyperCasual::NativeCampaignConfig::kGroupDefault};
        return d;
    }
    int RemoveUsersEvents() const {
        int n = 0;
        // The parameters must match exactly, so an event with a further key would not be counted.
        for (auto& l : AnalyticsLines())
            if (l["event"] == "removeUsers" && l["params"] == nlohmann::ordered_json{{"excludeUser", true}})
                ++n;
        return n;
    }
    std::vector<std::string> results;

private:
    int token_ = 0;
};
}  // namespace

TEST_F(AbTests, AnAcceptedGroupIsStoredAndReusedWithoutAskingAgain) {
    Ready();
    Answer(HyperCasual::NativeCampaignConfig::kGroupOn);
    auto test = NativeCampaignTest();
    AbTestService::Initialize(facade, test);
    // Initialize only sends the request; the state stays pending until time is stepped.
    EXPECT_EQ(test->State(), HyperCasual::ABTestState::Pending);
    StepSeconds(0.5);
    ASSERT_EQ(results, std::vector<std::string>{HyperCasual::NativeCampaignConfig::kGroupOn});
    EXPECT_EQ(test->State(), HyperCasual::ABTestState::Included);
    // Without an answer to give, a new request would end excluded: the stored group is used.
    std::filesystem::remove(std::filesystem::path(dataDir()) / "engagement.json");
    AbTestService::Initialize(facade, test);
    // No time is stepped after the second Initialize, so the stored group must be reported within
    // the call itself.
    EXPECT_EQ(results.back(), HyperCasual::NativeCampaignConfig::kGroupOn);
    EXPECT_EQ(results.size(), 2u);
    EXPECT_EQ(RemoveUsersEvents(), 0);
}

TEST_F(AbTests, AGroupWithoutMeaningEndsExcludedAndRemovesTheUserOnce) {
    Ready();
    Answer("SomethingElse");
    auto test = NativeCampaignTest();
    engine::LogCapture log;
    AbTestService::Initialize(facade, test);
    StepSeconds(0.5);
    // Listeners get an empty string, while the test object keeps the name it was really given.
    EXPECT_EQ(results, std::vector<std::string>{""});
    EXPECT_EQ(test->Group(), "SomethingElse");
    EXPECT_EQ(test->State(), HyperCasual::ABTestState::Excluded);
    // The answer is first taken as included, and only the check of the saved group turns it into
    // excluded.
    EXPECT_TRUE(log.Contains("===AB Test Service::Setting State::Included"));
    EXPECT_TRUE(log.Contains(
        engine::LogLevel::Warning,
        "===AB Test Service::saved group [SomethingElse] has no meaning in test:[NativeCampaginTest]"));
    // A later start sends nothing again.
    AbTestService::Initialize(facade, test);
    StepSeconds(0.2);
    EXPECT_EQ(RemoveUsersEvents(), 1);
}

TEST_F(AbTests, FiveRefusedRequestsEndTheTestExcluded) {
    Ready();  // no answer file: every engagement request is refused
    auto test = NativeCampaignTest();
    AbTestService::Initialize(facade, test);
    // With 0.2 s between tries the fifth comes at about 0.8 s: after this check at 0.6 s and
    // before the next at 1.0 s.
    StepSeconds(0.6);
    EXPECT_TRUE(results.empty());  // still trying, 0.2 s apart
    StepSeconds(0.4);
    EXPECT_EQ(results, std::vector<std::string>{""});
    EXPECT_EQ(test->State(), HyperCasual::ABTestState::Excluded);
}

TEST(AbTestConfiguration, HoldersKeepTheirDefaultsForUnknownResults) {
    using HyperCasual::NativeCampaignConfig;
    using Sparkwell::Game::ReviveConfig;
    // These are statics, so the starting values must be read before the calls below change them.
    EXPECT_TRUE(NativeCampaignConfig::isOn);
    EXPECT_EQ(NativeCampaignConfig::displayEveryX, 2);
    EXPECT_EQ(ReviveConfig::reviveType, ReviveConfig::ReviveType::ClosestBlock);
    for (const char* r : {"", "NativeCampaginTest_defaultA", "nonsense"}) {
        NativeCampaignConfig::HandleResponse(r);
        EXPECT_TRUE(NativeCampaignConfig::isOn) << r;  // the default is on
    }
    // An empty result is not neutral for the revive type: it moves ClosestBlock, the starting
    // value, to LastBlock.
    ReviveConfig::SetReviveType("");
    EXPECT_EQ(ReviveConfig::reviveType, ReviveConfig::ReviveType::LastBlock);
    ReviveConfig::SetReviveType("Update3_CloseLITB");
    EXPECT_EQ(ReviveConfig::reviveType, ReviveConfig::ReviveType::ClosestBlock);
    // Follows a result that set ClosestBlock, so the change back to LastBlock is visible.
    ReviveConfig::SetReviveType("Update3_DefaultA");
    EXPECT_EQ(ReviveConfig::reviveType, ReviveConfig::ReviveType::LastBlock);
    // Puts the starting value back for tests that run later in the same process.
    ReviveConfig::reviveType = ReviveConfig::ReviveType::ClosestBlock;
}
