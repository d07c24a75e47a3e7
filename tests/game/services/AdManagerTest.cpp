/*
 * Checks when the ad manager lets a request through and what its callers hear back. The clock is
 * replaced by a fixed one, so time gates and cool-downs are tested to the second without waiting.
 * Where only the number of requests matters, a counting host takes the calls; the rewarded video
 * test runs the simulated ads instead, and has to step time for them to start and finish.
 */
#include <ctime>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "tests/game/services/ServicesFixture.h"

using engine::SimulatedAdMode;
using HyperCasual::ZarvoSupport::ADManager;

namespace {
// The clock of a device on UTC+8 set to the given local date and time.
void SetClock(int year, int month, int day, int hour, int minute, int second) {
    std::tm t{};
    // std::tm counts years from 1900 and months from 0, so 2025 and April become 125 and 3.
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    std::tm norm = t;
    // timegm reads the fields as UTC, so the machine's own time zone cannot shift them.
    timegm(&norm);  // fills the weekday
    // Captured by value, because the clock is static and is still read after this function has
    // returned.
    ADManager::localNow = [norm] { return norm; };
    ADManager::epochLocalOffset = [] { return 8LL * 3600; };
}

// Counts the host activity's operations in place of the desktop stand-in.
struct CountingHost {
    std::map<std::string, int> calls;
    bool initialised = true;
    CountingHost() {
        // The handler keeps a pointer to this object, so it must stay in place until the
        // destructor unregisters it. The tests here create it after StartRun.
        engine::NativeBridge::RegisterHost(ADManager::kHostObject,
                                           [this](const engine::NativeBridge::Call& c) {
                                               ++calls[c.method];
                                               // Only the initialisation query can be made to fail;
                                               // other calls are counted and answered with true.
                                               if (c.method == "checkInitState")
                                                   return engine::NativeBridge::Json(initialised);
                                               return engine::NativeBridge::Json(true);
                                           });
    }
    ~CountingHost() { engine::NativeBridge::UnregisterHost(ADManager::kHostObject); }
};

class AdsManager : public ServicesFixture {
protected:
    ADManager* CreateManager() { return engine::GameObject::Create("ADManager")->AddComponent<ADManager>(); }
};
}  // namespace

TEST_F(AdsManager, ClockReadingIsUnixTimeOnUtcPlus8AndRoundTrips) {
    SetClock(2025, 4, 8, 19, 0, 0);
    EXPECT_EQ(ADManager::bjNow(), ADManager::BlockTime);
    std::tm back = ADManager::GetDateTime(ADManager::BlockTime);
    EXPECT_EQ(back.tm_hour, 19);
    EXPECT_EQ(back.tm_mday, 8);
    EXPECT_EQ(back.tm_wday, 2);  // a Tuesday
    // Tuesday at 19:00 still lies in the restricted hours.
    EXPECT_FALSE(ADManager::InFreeTime(0));
}

TEST_F(AdsManager, BlackRequestsFollowTheTimeGate) {
    StartRun();
    CountingHost host;
    ADManager* ads = CreateManager();
    struct Case {
        int y, mo, d, h, mi, s;
        bool allowed;
        const char* log;
    };
    // The first two cases are one second apart: at 19:00:00 the fixed date still blocks, at
    // 19:00:01 it has passed and the weekday rule takes over. On Wednesday the 9th, 10:00 is
    // blocked but 07:59:59 and 21:00 are free; on Saturday the 12th, 10:00 is free.
    for (Case c : {Case{2025, 4, 8, 19, 0, 0, false, "Custom Block by Timeline---Current:19:00:00"},
                   Case{2025, 4, 8, 19, 0, 1, false, "Custom Block by Weekend---Current:Tuesday"},
                   Case{2025, 4, 9, 21, 0, 0, true, ""},
                   Case{2025, 4, 9, 10, 0, 0, false, "Custom Block by Weekend---Current:Wednesday"},
                   Case{2025, 4, 12, 10, 0, 0, true, ""}, Case{2025, 4, 9, 7, 59, 59, true, ""}}) {
        SetClock(c.y, c.mo, c.d, c.h, c.mi, c.s);
        engine::LogCapture log;
        EXPECT_EQ(ads->CanShowShieldAD(true), c.allowed) << c.d << " " << c.h;
        if (*c.log) EXPECT_TRUE(log.Contains(c.log)) << c.log;
        EXPECT_TRUE(ads->CanShowShieldAD(false));  // a request that is not black is never gated
    }
    // A gated native ad requests nothing.
    SetClock(2025, 4, 9, 10, 0, 0);
    ads->ShowCustom(true);
    EXPECT_EQ(host.calls["loadNative"], 0);
    ads->ShowCustom(false);
    EXPECT_EQ(host.calls["loadNative"], 1);
}

// The refused native request at second 3 does not restart the wait, or the one at second 7 would
// be refused too. The banner was first loaded at second 3, so it is refused at 7 and allowed at 8:
// exactly five seconds are enough.
TEST_F(AdsManager, NativeAdAndBannerEachHaveAFiveSecondCoolDown) {
    StartRun();
    CountingHost host;
    ADManager* ads = CreateManager();
    SetClock(2025, 6, 1, 12, 0, 0);
    ads->ShowCustom(false);
    SetClock(2025, 6, 1, 12, 0, 3);
    ads->ShowCustom(false);
    ads->ShowBanner(false);  // a cool-down of its own
    EXPECT_EQ(host.calls["loadNative"], 1);
    EXPECT_EQ(host.calls["loadBanner"], 1);
    SetClock(2025, 6, 1, 12, 0, 7);
    ads->ShowCustom(false);
    ads->ShowBanner(false);
    EXPECT_EQ(host.calls["loadNative"], 2);
    EXPECT_EQ(host.calls["loadBanner"], 1);  // 4 s after its own last request
    SetClock(2025, 6, 1, 12, 0, 8);
    ads->ShowBanner(false);
    EXPECT_EQ(host.calls["loadBanner"], 2);

    // Before the ad SDK is initialised nothing is requested, and a video caller never hears back.
    host.initialised = false;
    // An hour later no cool-down is left, so only the missing initialisation can hold the requests
    // back.
    SetClock(2025, 6, 1, 13, 0, 0);
    engine::LogCapture log;
    bool heard = false;
    ads->ShowCustom(false);
    ads->ShowVideo([&] { heard = true; }, [&] { heard = true; }, false);
    // One line from the native ad and one from the video.
    EXPECT_EQ(log.Count("init sdk fail--------------------"), 2);
    EXPECT_EQ(host.calls["loadNative"], 2);
    EXPECT_EQ(host.calls["loadVideo"], 0);
    EXPECT_FALSE(heard);
}

TEST_F(AdsManager, RewardedVideoPaysOnlyForAWatchedReward) {
    for (auto [mode, paid] :
         {std::pair{SimulatedAdMode::Reward, true}, std::pair{SimulatedAdMode::Skip, false},
          std::pair{SimulatedAdMode::NoFill, false}, std::pair{SimulatedAdMode::Fail, false}}) {
        SCOPED_TRACE(engine::SimulatedAdModeName(mode));
        StartRun(mode);
        ADManager* ads = CreateManager();
        ads->InitSdk();
        // Initialisation takes simulated time, so a video asked for straight away would find the
        // SDK not ready.
        StepSeconds(1.2);
        ASSERT_TRUE(ads->CheckInitState());
        // In the restricted time: the video is not black, so it is never held back.
        SetClock(2025, 1, 1, 12, 0, 0);
        int success = 0, failure = 0;
        ads->ShowVideo([&] { ++success; }, [&] { ++failure; }, false);
        Step(2);
        // A skipped ad is still shown; without a fill or after a failure nothing appears on the
        // overlay.
        EXPECT_EQ(overlay()->showingAd(), mode == SimulatedAdMode::Reward || mode == SimulatedAdMode::Skip);
        StepSeconds(3.5);
        // Exactly one of the two callbacks runs, and it runs once; a skipped ad counts as a
        // failure.
        EXPECT_EQ(success, paid ? 1 : 0);
        EXPECT_EQ(failure, paid ? 0 : 1);
        // Callbacks may be left out.
        ads->ShowVideo(nullptr, nullptr, false);
        StepSeconds(3.5);
    }
}

TEST_F(AdsManager, BackKeyQuitsOnlyWhereNoScreenTakesIt) {
    for (bool screenUp : {true, false}) {
        StartRun();
        CountingHost host;
        CreateManager();
        ADManager::screenHandlesBackKey = [screenUp] { return screenUp; };
        // The key state is set by hand and Update is called directly, so no frame is needed; the
        // key is released afterwards so that it does not stay down for the next round.
        engine::Input::f().keyDown[static_cast<size_t>(engine::KeyCode::Escape)] = true;
        ADManager::Instance()->Update();
        engine::Input::f().keyDown[static_cast<size_t>(engine::KeyCode::Escape)] = false;
        EXPECT_EQ(host.calls["exitGame"], screenUp ? 0 : 1);
    }
}
