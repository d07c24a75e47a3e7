/*
 * Sends ad requests, the SDK start and quitting to the host activity over the native bridge. A
 * request must first find the SDK initialised and, if flagged black, pass the time gate; native
 * ads and banners then face a cool-down, while videos carry two callbacks instead. The gate works
 * on readings that GetTimeStamp makes from local date fields and GetDateTime turns back into
 * fields. Awake registers the instance that the static accessor returns, and the object survives
 * scene changes.
 */
#include "game/HyperCasual/ZarvoSupport/ADManager.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "engine/platform/NativeBridge.h"
#include "game/Singletons/DevelopmentBuild.h"

namespace HyperCasual::ZarvoSupport {
using namespace engine;

namespace {
constexpr long long kClockOrigin = 8 * 3600;  // 1 January 1970, 08:00, as seconds after 00:00

std::tm MachineLocalNow() { return Device::LocalTime(); }
// The zone's offset at the instant 0, not today's, so daylight saving in force now does not enter.
long long MachineEpochOffset() {
    std::time_t t = 0;
    std::tm local{};
    localtime_r(&t, &local);
    return local.tm_gmtoff;
}

std::string TimeOfDay(const std::tm& d) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", d.tm_hour, d.tm_min, d.tm_sec);
    return buf;
}

const char* DayName(int weekday) {
    static const char* names[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                  "Thursday", "Friday", "Saturday"};
    // The second modulo keeps negative input in range: -1 gives 6, Saturday, and 7 gives 0,
    // Sunday.
    return names[(weekday % 7 + 7) % 7];
}

// True only when the host answers with the JSON boolean true; a null, number or string answer
// counts as false instead of throwing.
bool CallHost(const char* operation, std::vector<NativeBridge::Callback> callbacks = {}) {
    NativeBridge::Json j = NativeBridge::Invoke(ADManager::kHostObject, operation,
                                                NativeBridge::Json::object(), std::move(callbacks));
    return j.is_boolean() && j.get<bool>();
}
}  // namespace

void ADManager::Awake() {
    // Log output off for the whole process, as the store build does; development builds keep it
    // for diagnosis.
    if (!Sparkwell::Singletons::kDevelopmentBuild) Log::SetEnabled(false);
    _instance = this;
    DontDestroyOnLoad(gameObject());
}

void ADManager::OnDestroy() {
    // Checks the identity first, so destroying an older manager does not unregister a newer one.
    if (_instance.get() == this) _instance = nullptr;
}

void ADManager::Update() {
    if (!Input::GetKeyDown(KeyCode::Escape)) return;
    if (screenHandlesBackKey && screenHandlesBackKey()) return;
    ExitGame();
}

void ADManager::InitSdk() { CallHost("initSdk"); }
void ADManager::ExitGame() { CallHost("exitGame"); }
bool ADManager::CheckInitState() { return CallHost("checkInitState"); }

// ---- The clock ----------------------------------------------------------------------------

int ADManager::GetTimeStamp(const std::tm& date) {
    // timegm may normalise the fields it is given, so it works on a copy.
    std::tm copy = date;
    long long asUtc = timegm(&copy);  // the local fields counted as if they were UTC
    // 1 January 1970, 09:30 counts as 34200 seconds, less 28800 gives a reading of 5400.
    return static_cast<int>(asUtc - kClockOrigin);
}

long long ADManager::bjNow() { return GetTimeStamp(localNow ? localNow() : MachineLocalNow()); }

std::tm ADManager::GetDateTime(long long reading) {
    std::time_t t =
        static_cast<std::time_t>((epochLocalOffset ? epochLocalOffset() : MachineEpochOffset()) + reading);
    std::tm out{};
    // The sum already includes the local offset, so the UTC conversion is used; localtime_r would
    // add it twice. With an offset of 28800, the reading 5400 becomes 34200, which is 09:30.
    gmtime_r(&t, &out);
    return out;
}

bool ADManager::InRestrictTime() { return bjNow() <= BlockTime; }

bool ADManager::InFreeTime() { return InFreeTime(bjNow()); }

bool ADManager::InFreeTime(long long reading) {
    // Zero stands for no reading and is never free time.
    if (reading == 0) return false;
    std::tm d = GetDateTime(reading);
    // On a weekday 07:59 and 20:00 are free, while 08:00 and 19:59 are not. Saturday and Sunday
    // are free all day.
    return d.tm_hour < 8 || d.tm_hour > 19 || d.tm_wday == 6 || d.tm_wday == 0;
}

bool ADManager::CanShowShieldAD(bool blackAD) {
    if (!blackAD) return true;
    // Read once, so both gates and the log lines judge the same moment.
    long long now = bjNow();
    if (now <= BlockTime) {
        Log::Info("Custom Block by Timeline---Current:" + TimeOfDay(GetDateTime(now)));
        return false;
    }
    if (InFreeTime(now)) return true;
    Log::Info(std::string("Custom Block by Weekend---Current:") + DayName(GetDateTime(now).tm_wday));
    return false;
}

// ---- Requests -----------------------------------------------------------------------------

void ADManager::RequestAd(bool blackAD, const char* callLog, int& coolDown, const char* operation) {
    Log::Info(callLog);
    if (!CheckInitState()) {
        Log::Info("init sdk fail--------------------");
        return;
    }
    if (!CanShowShieldAD(blackAD)) return;
    int now = static_cast<int>(bjNow());
    // With the last request at 1000, one at 1004 is dropped and one at 1005 goes out. Native ads
    // and banners pass separate stamps, so neither delays the other.
    if (now - coolDown < kCoolDownSeconds) return;
    // Stamped after the checks, so a refused request does not use up the cool-down; the host's
    // answer is not awaited, so a failed load does.
    coolDown = now;
    CallHost(operation);
}

void ADManager::ShowCustom(bool blackAD) { RequestAd(blackAD, "Custom Call", CustomCD, "loadNative"); }
void ADManager::ShowBanner(bool blackAD) { RequestAd(blackAD, "Banner Call", BannerCD, "loadBanner"); }

void ADManager::ShowVideo(std::function<void()> success, std::function<void()> failure, bool blackAD) {
    Log::Info("Video Call");
    if (!CheckInitState()) {
        Log::Info("init sdk fail--------------------");
        return;
    }
    if (!CanShowShieldAD(blackAD)) return;
    // Calling an empty std::function throws, so missing callbacks become no-ops.
    if (!success) success = [] {};
    if (!failure) failure = [] {};
    // The lambdas hold copies of both functions, which stay valid after this call returns.
    CallHost("loadVideo", {[success] {
                               Log::Info("reward video play success---------------------------");
                               success();
                           },
                           [failure] {
                               Log::Info("reward video play fail---------------------------");
                               failure();
                           }});
}

}  // namespace HyperCasual::ZarvoSupport
