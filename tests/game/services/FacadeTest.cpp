/*
 * Exercises the ad facade against the simulated SDK, checking the promises it returns, the
 * class-wide events it raises and what the ad overlay shows. A test begins with StartRun, in most
 * cases binds the facade with BindAndWaitReady, makes a request and then steps frames, because an
 * ad's outcome arrives in a later frame. FacadeEvents has to be created at the point from which
 * events should count, since it misses earlier ones. The last test leaves the facade aside and
 * feeds native messages straight to the event system.
 */
#include <optional>

#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "game/Zarvo/ZarvoEventSystem.h"
#include "tests/game/services/ServicesFixture.h"

using engine::SimulatedAdMode;
using HyperCasual::ZarvoSupport::ZarvoLocation;

namespace {
// Records the facade's class-wide events while alive.
struct FacadeEvents {
    using W = HyperCasual::ZarvoSupport::ZarvoWrapper;
    // Kept as sequences rather than last values, so that a doubled or missing event shows up in
    // the comparison.
    std::vector<bool> blockTouches, rvClosed;
    int newSession = 0;
    // Tokens handed out by Subscribe; the destructor needs them to take back exactly these three
    // handlers.
    int t1, t2, t3;
    FacadeEvents() {
        t1 = W::BlockTouchesEvent.Subscribe([this](bool b) { blockTouches.push_back(b); });
        t2 = W::RVClosedEvent.Subscribe([this](bool b) { rvClosed.push_back(b); });
        t3 = W::ReturnFromBackgroundNewSession.Subscribe([this] { ++newSession; });
    }
    // The handlers capture `this` while the events outlive this object, so without unsubscribing a
    // later event would write into a destroyed recorder.
    ~FacadeEvents() {
        W::BlockTouchesEvent.Unsubscribe(t1);
        W::RVClosedEvent.Unsubscribe(t2);
        W::ReturnFromBackgroundNewSession.Unsubscribe(t3);
    }
};

// An empty optional means still pending. Comparing with std::optional<bool>(false) therefore
// demands a promise that has already resolved, and resolved to false.
std::optional<bool> Result(const engine::Promise<bool>& p) { return p.result(); }

class Facade : public ServicesFixture {};
}  // namespace

TEST_F(Facade, FacadeNotReadyResolvesEveryRequestFalseAtOnce) {
    StartRun();
    // The SDK is running but the facade was never bound to it: its ready report finds no manager.
    StepSeconds(1.5);
    // Created after the wait, so that only the requests below are recorded.
    FacadeEvents events;
    ASSERT_FALSE(ZarvoWrapper::IsZarvoReady());
    // Walks the enum by number, which relies on its values running from 0 to inScene without gaps.
    // A location added after inScene would not be covered.
    for (int l = 0; l <= static_cast<int>(ZarvoLocation::inScene); ++l) {
        auto p = facade->ShowLocation(static_cast<ZarvoLocation>(l), false);
        EXPECT_EQ(Result(p), std::optional<bool>(false)) << l;
        EXPECT_FALSE(facade->IsLocationReady(static_cast<ZarvoLocation>(l)));
    }
    EXPECT_EQ(Result(facade->ShowInterstitialRetry()), std::optional<bool>(false));
    EXPECT_EQ(Result(facade->ShowRV()), std::optional<bool>(false));
    EXPECT_FALSE(facade->LogEvent("missionStarted", ZarvoWrapper::ZarvoMap::object()));
    EXPECT_FALSE(facade->IsInterstitialVisible());
    EXPECT_FALSE(ZarvoWrapper::IsNativeCampaignSupported());
    EXPECT_FALSE(facade->ShowNativeCampaign("levelEnd", nullptr, nullptr));
    EXPECT_FALSE(facade->RequestRateUsLargeSatisfactionPoint());
    EXPECT_FALSE(facade->ShouldShowPrivacyPolicyOption());
    EXPECT_FALSE(facade->HandleBackButton());
    EXPECT_FALSE(facade->ShowBanner());
    EXPECT_TRUE(ZarvoWrapper::areBannersActive);  // still wanted for later
    // Only the touch releases of the resolved interstitials; no video result is announced.
    EXPECT_EQ(events.blockTouches, std::vector<bool>(12, false));
    EXPECT_TRUE(events.rvClosed.empty());
    // Gives a request that was wrongly passed on some frames in which to show an ad or write an
    // event.
    Step(30);
    EXPECT_FALSE(overlay()->showingAd());
    EXPECT_TRUE(AnalyticsLines().empty());
}

TEST_F(Facade, InterstitialHonoursReadinessAndFill) {
    struct Case {
        SimulatedAdMode mode;
        bool showsAd;                // the simulated ad appears and touches are blocked meanwhile
        std::optional<bool> atOnce;  // resolved within the request, or pending
        bool result;
    };
    // A skipped interstitial still counts as shown and resolves true, unlike a skipped rewarded
    // video. NoFill is known within the request, while Fail has an ad that reports ready and goes
    // wrong only afterwards.
    for (Case c : {Case{SimulatedAdMode::Reward, true, std::nullopt, true},
                   Case{SimulatedAdMode::Skip, true, std::nullopt, true},
                   Case{SimulatedAdMode::NoFill, false, false, false},
                   Case{SimulatedAdMode::Fail, false, std::nullopt, false}}) {
        SCOPED_TRACE(engine::SimulatedAdModeName(c.mode));
        // Each case gets a new app and facade, so neither readiness nor a pending promise carries
        // over from the case before.
        StartRun(c.mode);
        ASSERT_TRUE(facade->InitializeZarvoCore());
        EXPECT_FALSE(facade->InitializeZarvoCore());  // once
        // Before the SDK's ready report nothing can be shown.
        StepSeconds(0.5);
        EXPECT_EQ(Result(facade->ShowInterstitialPostLevel()), std::optional<bool>(false));
        // The core is already initialised, so this call only steps frames until the ready report.
        BindAndWaitReady();
        EXPECT_EQ(facade->IsLocationReady(ZarvoLocation::postLevel), c.mode != SimulatedAdMode::NoFill);
        // Recording starts after the early refusal above, whose touch release would otherwise head
        // the list.
        FacadeEvents events;
        auto p = facade->ShowInterstitialPostLevel();
        EXPECT_EQ(Result(p), c.atOnce);
        Step(2);
        EXPECT_EQ(overlay()->showingAd(), c.showsAd);
        if (c.showsAd) {
            EXPECT_NE(overlay()->adText().find("模拟广告"), std::string::npos);
            EXPECT_TRUE(facade->IsInterstitialVisible());
            StepSeconds(2.5);
            EXPECT_TRUE(p.isPending());  // the ad is still up
        }
        // Together with the steps above this makes 2 + 150 + 60 = 212 frames, about 3.5 seconds,
        // when an ad is shown; the other cases get 62 frames, about one second.
        StepSeconds(1);
        EXPECT_EQ(Result(p), std::optional<bool>(c.result));
        EXPECT_FALSE(overlay()->showingAd());
        // Without fill there is only the release. A failing ad blocks touches first and then
        // releases them, although nothing was seen on the overlay.
        std::vector<bool> touches =
            c.mode == SimulatedAdMode::NoFill ? std::vector<bool>{false} : std::vector<bool>{true, false};
        EXPECT_EQ(events.blockTouches, touches);
    }
}

TEST_F(Facade, NewInterstitialRequestReplacesThePendingOne) {
    StartRun();
    BindAndWaitReady();
    auto first = facade->ShowInterstitialFail();
    Step(2);
    auto second = facade->ShowInterstitialRetry();
    StepSeconds(8);  // both simulated ads have run their course
    // The replaced promise is settled neither way, even once its ad is over; the outcome goes to
    // the newer request alone.
    EXPECT_TRUE(first.isPending());
    EXPECT_EQ(Result(second), std::optional<bool>(true));
}

TEST_F(Facade, RewardedVideoThroughTheFacadeResolvesAsTheAdModeSays) {
    for (auto [mode, expected] :
         {std::pair{SimulatedAdMode::Reward, true}, std::pair{SimulatedAdMode::Skip, false},
          std::pair{SimulatedAdMode::NoFill, false}, std::pair{SimulatedAdMode::Fail, false}}) {
        SCOPED_TRACE(engine::SimulatedAdModeName(mode));
        StartRun(mode);
        BindAndWaitReady();
        FacadeEvents events;
        // Ready in every mode, NoFill included: for rewarded videos readiness does not promise
        // that an ad will come, whereas IsLocationReady does report missing fill.
        EXPECT_TRUE(facade->IsRVReady());
        auto p = facade->ShowRV();
        EXPECT_TRUE(p.isPending());  // the outcome always comes from the SDK
        StepSeconds(4);
        EXPECT_EQ(Result(p), std::optional<bool>(expected));
        // Exactly one announcement per video, carrying the same value as the promise.
        EXPECT_EQ(events.rvClosed, std::vector<bool>{expected});
    }
}

TEST_F(Facade, BannerComesBackAfterAFullScreenAdOnlyWhenWanted) {
    for (bool wanted : {true, false}) {
        StartRun();
        BindAndWaitReady();
        EXPECT_TRUE(facade->ShowBanner());
        EXPECT_TRUE(overlay()->bannerVisible());
        // HideBanner withdraws the wish for a banner, while SetBanner on the overlay only takes it
        // off the screen. The ad's end must tell the two apart.
        if (!wanted) facade->HideBanner();
        overlay()->SetBanner(false);  // a full-screen ad covers the banner's place
        facade->ShowInterstitialReplayLevel();
        StepSeconds(4);
        EXPECT_EQ(overlay()->bannerVisible(), wanted);
    }
    // Ads switched off for debugging: nothing is shown, the banner stays wanted.
    facade->DebugDisableAds(true);
    EXPECT_EQ(Result(facade->ShowInterstitialBackToMenu()), std::optional<bool>(false));
    EXPECT_FALSE(facade->ShowBanner());
    // The call above was refused, yet the wish is recorded, so the flag says what the game wants
    // and not what is on screen.
    EXPECT_TRUE(ZarvoWrapper::areBannersActive);
}

TEST_F(Facade, ResumeStatesFromTheWindowAndTheFirstNewSession) {
    StartRun();
    BindAndWaitReady();
    FacadeEvents events;
    StepSeconds(0.3);  // the SDK's first new-session report came with its ready report
    EXPECT_FALSE(facade->firstZarvoResumed);
    EXPECT_TRUE(facade->sessionStartEventPending);  // wanted, but the desktop has no such ad
    EXPECT_EQ(events.newSession, 0);
    // A short minimise is a plain resume.
    app().SendPause(true);
    StepSeconds(1);
    app().SendPause(false);
    Step(2);
    EXPECT_EQ(events.newSession, 0);
    // Called directly in place of a report from the SDK. As this is not the first new session of
    // the run, it is announced to the subscribers.
    facade->OnZarvoResumed(ZarvoWrapper::AppLifeCycleResumeState::ALCRS_NEW_SESSION);
    EXPECT_EQ(events.newSession, 1);
}

TEST_F(Facade, RateUsOfflineShowsTheNoticeOnlyForTheUserAction) {
    int notices = 0;
    const engine::Prefab* existing = engine::PrefabRegistry::Find("NoInternetPrefab");
    // A copy and not the pointer, because registering under the same name below may change or
    // replace the entry it points to.
    std::optional<engine::Prefab> previous;
    if (existing) previous = *existing;
    // The builder holds a reference to the local counter, which is why the registration at the end
    // of the test overwrites it.
    engine::PrefabRegistry::Register("NoInternetPrefab", [&notices](engine::Transform*) {
        ++notices;
        return engine::GameObject::Create("NoInternet");
    });
    StartRun(SimulatedAdMode::Reward, /*offline=*/true);
    BindAndWaitReady();
    Step(2);
    ASSERT_FALSE(facade->HasInternetConnection());
    facade->RequestRateUs(false);
    EXPECT_EQ(notices, 0);
    facade->RequestRateUs(true);
    EXPECT_EQ(notices, 1);
    EXPECT_FALSE(overlay()->showingAd());
    // Puts the earlier builder back for later tests in this process, or one that merely creates an
    // empty object if there was none.
    engine::PrefabRegistry::Register(
        "NoInternetPrefab", previous ? previous->build : [](engine::Transform*) {
            return engine::GameObject::Create("NoInternet");
        });
}

TEST_F(Facade, RewardedResultWaitsForBothTheCloseAndTheDecisionInEitherOrder) {
    StartRun();
    auto* es = Veltrane::Plugins::Zarvo::ZarvoEventSystem::Instance();
    std::vector<bool> results;
    int token = es->onRewardedAdDidClosedWithResultEvent.Subscribe([&](bool r) { results.push_back(r); });
    // Close first, decision second: nothing is reported until the decision arrives, then the pair
    // gives true.
    es->HandleNativeMessage("onRewardedAdClosed", "{}");
    EXPECT_TRUE(results.empty());
    es->HandleNativeMessage("onRewardedAdReward", R"({"reward":true})");
    // The other order gives false. It also shows that a reported pair is used up: had the first
    // close been remembered, this decision would report at once and the close after it would be
    // left over.
    es->HandleNativeMessage("onRewardedAdReward", R"({"reward":false})");
    es->HandleNativeMessage("onRewardedAdClosed", "{}");
    // A new ad forgets a half-reported one.
    es->HandleNativeMessage("onRewardedAdClosed", "{}");
    // Drops the lone close, so the decision that follows has no partner and adds no third result.
    es->HandleNativeMessage("onRewardedAdStarted", "{}");
    es->HandleNativeMessage("onRewardedAdReward", R"({"reward":true})");
    EXPECT_EQ(results, (std::vector<bool>{true, false}));
    // The handler writes to the local `results`, so it has to go before the test returns.
    es->onRewardedAdDidClosedWithResultEvent.Unsubscribe(token);
}
