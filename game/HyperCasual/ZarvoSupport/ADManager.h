#pragma once
#include <ctime>
#include <functional>
#include <string>

#include "engine/core/AppLocal.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace HyperCasual::ZarvoSupport {

// The store build's direct ad path: asks the host activity to initialise its ad SDK and to show
// native ads, banners and rewarded videos, and to quit. Requests flagged black are held back by
// a time gate: never until BlockTime, afterwards only in the evening, at night and at weekends.
class ADManager : public engine::Behaviour {
public:
    static constexpr const char* kHostObject = "MainActivity";
    // Readings of the manager's clock until which black requests are blocked.
    static inline engine::AppLocal<long long> BlockTime{1744110000};
    // At most one native ad and one banner request per this many seconds.
    static constexpr int kCoolDownSeconds = 5;

    // The manager's clock source: the machine's local date and time, and the local-time
    // equivalent of 1 January 1970 00:00 UTC as an offset in seconds. Tests replace both.
    static inline std::function<std::tm()> localNow;
    static inline std::function<long long()> epochLocalOffset;

    int CustomCD = 0;
    int BannerCD = 0;

    // The running manager; null before one has been created.
    static ADManager* Instance() { return _instance.get(); }

    void InitSdk();
    void ExitGame();
    bool CheckInitState();
    void ShowCustom(bool blackAD);
    void ShowBanner(bool blackAD);
    // `success` runs when the video paid out, `failure` when it did not. Neither runs when the
    // request stops at the initialisation check or the time gate.
    void ShowVideo(std::function<void()> success, std::function<void()> failure, bool blackAD);
    void AutoCustom() { ShowCustom(true); }

    bool CanShowShieldAD(bool blackAD);
    static bool InRestrictTime();
    static bool InFreeTime();
    static bool InFreeTime(long long reading);
    // Seconds from 1 January 1970 08:00 to the local date and time now.
    static long long bjNow();
    // Seconds from 1 January 1970 08:00 to `date` (its fields read as a local date and time).
    static int GetTimeStamp(const std::tm& date);
    // The reading added to the local-time equivalent of 1 January 1970 00:00 UTC.
    static std::tm GetDateTime(long long reading);

    // The back key quits only where no screen takes it (the loading screen, an empty scene).
    static inline std::function<bool()> screenHandlesBackKey;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void RequestAd(bool blackAD, const char* callLog, int& coolDown, const char* operation);
    static inline engine::AppLocal<engine::Ref<ADManager>> _instance;
};

}  // namespace HyperCasual::ZarvoSupport
