#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/async/Promise.h"
#include "engine/core/AppLocal.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/HyperCasual/ZarvoSupport/Singleton.h"
#include "game/HyperCasual/ZarvoSupport/ZarvoData.h"
#include "game/HyperCasual/ZarvoSupport/ZarvoLocation.h"
#include "game/Zarvo/AppLifeCycleResumeState.h"
#include "game/Zarvo/ZarvoMgr.h"

namespace engine {
class Camera;
class RectTransform;
}  // namespace engine

namespace HyperCasual::ZarvoSupport {

class NetworkCheck;

// The one place where game code talks to the publisher SDK: callbacks become promises of a
// bool and plain events, the SDK's services are cached once it reports ready, and every request
// stays harmless before that (a request resolves false at once, a query answers false).
class ZarvoWrapper : public Singleton<ZarvoWrapper> {
public:
    using ZarvoMgr = Veltrane::Plugins::Zarvo::ZarvoMgr;
    using ZarvoMap = Veltrane::Plugins::Zarvo::ZarvoMap;
    using AppLifeCycleResumeState = Veltrane::Plugins::Zarvo::AppLifeCycleResumeState;

    // The target mask of the analytics back end.
    static constexpr long long kAnalyticsTarget = 4;

    // Class-wide state.
    static bool IsZarvoReady() { return _isZarvoReady; }
    static inline engine::AppLocal<bool> AppIsReady{false};
    static inline engine::AppLocal<bool> areBannersActive{false};
    static inline engine::AppLocal<std::string> leaderboardID;
    static inline engine::AppLocal<engine::Event<>> ZarvoReadyEvent;
    static inline engine::AppLocal<engine::Event<bool>> PauseGameMusicEvent;
    static inline engine::AppLocal<engine::Event<bool>> RVClosedEvent;
    static inline engine::AppLocal<engine::Event<>> ReturnFromBackgroundNewSession;
    static inline engine::AppLocal<engine::Event<>> ReturnFromBackgroundRestartApp;
    static inline engine::AppLocal<engine::Event<bool>> BlockTouchesEvent;

    // Service references, empty until the SDK is ready.
    ZarvoMgr* zarvoMgr = nullptr;
    Veltrane::Plugins::Zarvo::IZarvoAnalytics* analyticsService = nullptr;
    Veltrane::Plugins::Zarvo::IZarvoBanners* bannerService = nullptr;
    Veltrane::Plugins::Zarvo::IZarvoRewardedAds* rewardedAdsService = nullptr;
    Veltrane::Plugins::Zarvo::IZarvoLocationManagerService* locationService = nullptr;
    Veltrane::Plugins::Zarvo::IZarvoRateUs* rateUsService = nullptr;
    Veltrane::Plugins::Zarvo::IZarvoNativeCampaign* nativeCampaign = nullptr;
    Veltrane::Plugins::Zarvo::IZarvoCrashTool* crashTools = nullptr;
    Veltrane::Plugins::Zarvo::IZarvoSocial* socialService = nullptr;
    Veltrane::Plugins::Zarvo::IZarvoShare* shareService = nullptr;

    engine::Ref<NetworkCheck> networkCheck;
    bool zarvoInitialied = false;
    bool firstZarvoResumed = true;
    bool sessionStartRequiredAfterResume = false;
    bool sessionStartEventPending = false;
    SessionStateState SessionStartState = SessionStateState::Loading;
    std::optional<ZarvoData> zarvoData;
    int lastReportedLeaderboardScore = 0;

    // Start-up and readiness.
    bool InitializeZarvoCore();
    void ReportAppIsReady();

    // Interstitials.
    bool IsLocationReady(ZarvoLocation location);
    engine::Promise<bool> ShowLocation(ZarvoLocation location, bool show_loader);
    engine::Promise<bool> ShowInterstitialSceneTransition() {
        return ShowLocation(ZarvoLocation::sceneTransitions, false);
    }
    engine::Promise<bool> ShowInterstitialMoreApps() { return ShowLocation(ZarvoLocation::moreApps, false); }
    engine::Promise<bool> ShowInterstitialMoreAppsInThisSeries() {
        return ShowLocation(ZarvoLocation::moreAppsInThisSeries, false);
    }
    engine::Promise<bool> ShowInterstitialBackToMenu() {
        return ShowLocation(ZarvoLocation::backToMainMenu, false);
    }
    engine::Promise<bool> ShowInterstitialReplayLevel() {
        return ShowLocation(ZarvoLocation::replayLevel, false);
    }
    engine::Promise<bool> ShowInterstitialPreLevel() { return ShowLocation(ZarvoLocation::preLevel, false); }
    engine::Promise<bool> ShowInterstitialPostLevel() {
        return ShowLocation(ZarvoLocation::postLevel, false);
    }
    engine::Promise<bool> ShowInterstitialFail() { return ShowLocation(ZarvoLocation::fail, false); }
    engine::Promise<bool> ShowInterstitialRetry() { return ShowLocation(ZarvoLocation::retry, false); }
    engine::Promise<bool> ShowInterstitialInScene() { return ShowLocation(ZarvoLocation::inScene, false); }
    // Requests the location, waits while its state is Waiting, then ends one frame later.
    engine::Routine AttemptInterstitial(ZarvoLocation location);
    bool IsInterstitialVisible();

    // Rewarded video.
    bool IsRVReady() { return true; }
    engine::Promise<bool> ShowRV();

    // Banner.
    bool ShowBanner();
    void HideBanner();
    void ResumeBanner();
    bool DebugDisableAds() const;
    void DebugDisableAds(bool on);

    // Native campaigns.
    static bool IsNativeCampaignSupported();
    bool ShowNativeCampaign(const std::string& location, const engine::RectTransform* display,
                            const engine::Camera* displayCamera);
    bool HideNativeCampaign(const std::string& location);

    // Analytics and diagnostics.
    bool LogEvent(const std::string& eventName, const ZarvoMap& eventData);
    void AddBreadCrumb(const std::string& text);

    // Back key.
    bool HandleBackButton();
    bool OnBackPressed();

    // Network, rate-us and privacy.
    bool HasInternetConnection() const;
    void RequestRateUs(bool userAction);
    void RequestRateUsNeverShow();
    bool RequestRateUsLargeSatisfactionPoint();
    void ShowPrivacySettings();
    bool ShouldShowPrivacyPolicyOption();

    // SDK callbacks (public for the event system's subscriptions and for tests).
    void OnZarvoReady();
    void OnZarvoResumed(AppLifeCycleResumeState state);
    void OnLocationLoaded(const std::string& location, long long attributes);
    void OnLocationClosed(const std::string& location, long long attributes);
    void OnLocationShownFailed(const std::string& location, long long attributes);
    void HandleRvResult(bool success);
    void ShowSessionStartIfNeeded();
    void TellZarvoAppIsReady(NetworkCheck* newNetworkCheck = nullptr);

    void Awake() override;
    void OnDestroy() override;

private:
    void ResolveShowLocationPromise(bool result);
    engine::Routine ShowSessionStartAfter(float seconds);
    static inline engine::AppLocal<bool> _isZarvoReady{false};
    std::optional<engine::Promise<bool>> _showLocationPromise;
    std::optional<engine::Promise<bool>> _showRVPromise;
    std::vector<std::function<void()>> _unsubscribe;
    bool _registered = false;
};

// A diagnostic line of the SDK layer: seconds since start-up with one decimal, a colon, the text.
void ZarvoLog(const std::string& text);

}  // namespace HyperCasual::ZarvoSupport
