/*
 * Connects game requests to the SDK's services and callbacks. Awake subscribes to the event
 * system, InitializeZarvoCore sets up the manager, and the ready callback caches the services and
 * schedules a session-start interstitial. ShowLocation and ShowRV each keep one stored promise,
 * which the closed, failed or result callbacks resolve later. Resume callbacks decide when a
 * session-start ad is due and repeat the app's readiness to the SDK. Readiness and the banner wish
 * are class-wide, while service pointers belong to the instance, so both kinds are checked before
 * use.
 */
#include "game/HyperCasual/ZarvoSupport/ZarvoWrapper.h"

#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/PreferenceStore.h"
#include "game/HyperCasual/ZarvoSupport/LogDNA.h"
#include "game/HyperCasual/ZarvoSupport/NetworkCheck.h"
#include "game/HyperCasual/ZarvoSupport/ZarvoStringExtensions.h"
#include "game/Zarvo/ZarvoEventSystem.h"

namespace HyperCasual::ZarvoSupport {
using namespace engine;
using Veltrane::Plugins::Zarvo::ZarvoEventSystem;

void ZarvoLog(const std::string& text) {
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%.1f: ", Time::realtimeSinceStartup());
    Log::Info(stamp + text);
}

// Goes through Instance(), so it may create the facade; the event is dropped with false while
// analytics isn't ready.
bool LogDNA::Send(const std::string& eventName, const Veltrane::Plugins::Zarvo::ZarvoMap& eventData) {
    ZarvoWrapper* w = ZarvoWrapper::Instance();
    return w && w->LogEvent(eventName, eventData);
}

void ZarvoWrapper::Awake() {
    Singleton::Awake();
    // A duplicate stops here with _registered still false, so it neither subscribes nor, in
    // OnDestroy, clears the readiness of the surviving instance.
    if (_instance.get() != this) return;
    _registered = true;
    // A new facade is a new run: nothing the SDK layer knew before carries over.
    _isZarvoReady = false;
    areBannersActive = false;
    ZarvoMgr::ResetForNewRun();
    if (ZarvoEventSystem* es = ZarvoEventSystem::Instance()) {
        Ref<ZarvoEventSystem> ref = es;
        // Subscribes a handler and stores the matching undo step. The event is held by reference
        // and lives inside the event system, so the undo checks ref first and skips the event if
        // its owner is already gone.
        auto hook = [this, ref](auto& event, auto handler) {
            int token = event.Subscribe(handler);
            _unsubscribe.push_back([ref, &event, token] {
                if (ref) event.Unsubscribe(token);
            });
        };
        hook(es->onZarvoReady, [this] { OnZarvoReady(); });
        hook(es->onResumeEvent, [this](AppLifeCycleResumeState s) { OnZarvoResumed(s); });
        hook(es->onLocationLoadedEvent,
             [this](const std::string& l, long long a) { OnLocationLoaded(l, a); });
        hook(es->onClosedEvent, [this](const std::string& l, long long a) { OnLocationClosed(l, a); });
        hook(es->onShownEvent, [](const std::string&, long long) {});
        hook(es->onShownFailedEvent,
             [this](const std::string& l, long long a) { OnLocationShownFailed(l, a); });
        hook(es->pauseGameMusicEvent, [](bool pause) { PauseGameMusicEvent.Invoke(pause); });
        hook(es->onRewardedAdDidClosedWithResultEvent, [this](bool reward) { HandleRvResult(reward); });
    }
    networkCheck = gameObject()->AddComponent<NetworkCheck>();
    lastReportedLeaderboardScore = PreferenceStore::GetInt("LastReportedLeaderboardScore", 0);
}

void ZarvoWrapper::OnDestroy() {
    Singleton::OnDestroy();
    if (!_registered) return;
    // The handlers capture this, so they have to be removed before the object goes away.
    for (auto& u : _unsubscribe) u();
    _unsubscribe.clear();
    _isZarvoReady = false;
}

bool ZarvoWrapper::InitializeZarvoCore() {
    // The mark is set before setup begins, so a repeated or nested call returns false without
    // setting up the manager again.
    if (zarvoInitialied) return false;
    zarvoInitialied = true;
    ZarvoLog("ZarvoWrapper InitializeZarvoCore");
    zarvoMgr = ZarvoMgr::Instance();
    zarvoMgr->Setup("", "");
    ZarvoLog("ZarvoWrapper InitializeZarvoCore complete");
    return true;
}

void ZarvoWrapper::ReportAppIsReady() {
    if (zarvoMgr) zarvoMgr->AppIsReady();
}

// Services are cached on the first ready callback that finds the manager set up. The steps below
// that block run on each call, so a repeated callback logs in, raises ZarvoReadyEvent and
// schedules the session-start check again.
void ZarvoWrapper::OnZarvoReady() {
    if (!_isZarvoReady && zarvoMgr && zarvoMgr->isSetUp()) {
        analyticsService = zarvoMgr->GetAnalyticsService();
        bannerService = zarvoMgr->GetBannersService();
        locationService = zarvoMgr->GetLocationManagerService();
        rewardedAdsService = zarvoMgr->GetRewardedAdsService();
        shareService = zarvoMgr->GetShareService();
        rateUsService = zarvoMgr->GetRateUsService();
        socialService = zarvoMgr->GetSocialService();
        crashTools = zarvoMgr->GetCrashToolService();
        nativeCampaign = zarvoMgr->GetNativeCampaignService();
        _isZarvoReady = true;
    }
    ZarvoLog("ZarvoWrapper OnZarvoReady");
    if (socialService) {
        ZarvoLog("ZarvoWrapper Social Service about to login");
        socialService->Init();
        ZarvoLog("ZarvoWrapper Social Service after login");
    } else {
        ZarvoLog("ZarvoWrapper Social Service is null => no login");
    }
    ZarvoReadyEvent.Invoke();
    StartCoroutine(ShowSessionStartAfter(0.1f));
}

Routine ZarvoWrapper::ShowSessionStartAfter(float seconds) {
    // Waits in real time, so a game paused through its time scale doesn't hold up the
    // session-start check.
    co_await WaitForSecondsRealtime{seconds};
    ShowSessionStartIfNeeded();
}

// ---- Interstitials --------------------------------------------------------------------------

bool ZarvoWrapper::IsLocationReady(ZarvoLocation location) {
    // Both checks are needed: the ready flag is class-wide, while the service pointer belongs to
    // this instance and may be null.
    if (!_isZarvoReady || !locationService) return false;
    std::string name = ZarvoLocationName(location);
    locationService->ReportLocation(name);
    return locationService->IsLocationReady(name);
}

// Starts an interstitial and returns a promise that resolves true once it closes, or false if it
// can't be shown. The unnamed second parameter has no effect.
Promise<bool> ZarvoWrapper::ShowLocation(ZarvoLocation location, bool) {
    _showLocationPromise = Promise<bool>();  // an unresolved earlier promise is dropped
    Promise<bool> promise = *_showLocationPromise;
    if (!DebugDisableAds() && _isZarvoReady && locationService) {
        std::string name = ZarvoLocationName(location);
        if (IsLocationReady(location)) {
            locationService->ReportLocation(name);
            AddBreadCrumb("Zarvo.LocationManager.ShowLocation: " + name);
            long long attributes = locationService->Show(name);
            // A nonzero result means the ad was accepted: touches are blocked and the promise
            // stays pending until the closed or failed callback. Zero falls through to the false
            // result below.
            if (attributes != 0) {
                BlockTouchesEvent.Invoke(true);
                return promise;
            }
        }
    }
    ResolveShowLocationPromise(false);
    return promise;
}

// Settles the stored promise at most once. If a failure is followed by a close callback, the
// second call finds nothing pending and leaves both the result and the touch block alone.
void ZarvoWrapper::ResolveShowLocationPromise(bool result) {
    if (!_showLocationPromise || !_showLocationPromise->isPending()) return;
    _showLocationPromise->Resolve(result);
    BlockTouchesEvent.Invoke(false);
}

Routine ZarvoWrapper::AttemptInterstitial(ZarvoLocation location) {
    // Shared with the callback, which may still be held by the promise after this coroutine's
    // frame is gone.
    auto state = std::make_shared<InterstitialShowState>(InterstitialShowState::Waiting);
    ShowLocation(location, false).Then([state](bool shown) {
        *state = shown ? InterstitialShowState::Showing : InterstitialShowState::Failed;
    });
    // Showing is set when the promise resolves true, which happens on close, so this wait covers
    // the whole time the ad is up.
    co_await WaitWhile{[state] { return *state == InterstitialShowState::Waiting; }};
    co_await NextFrame{};
}

bool ZarvoWrapper::IsInterstitialVisible() {
    return _isZarvoReady && locationService && locationService->IsViewVisible();
}

void ZarvoWrapper::OnLocationClosed(const std::string&, long long) {
    // The promise resolves before the banner returns, so code waiting on it may already have
    // changed the banner wish that ResumeBanner reads.
    ResolveShowLocationPromise(true);
    ResumeBanner();
}

void ZarvoWrapper::OnLocationShownFailed(const std::string&, long long) {
    ResolveShowLocationPromise(false);
    ResumeBanner();
}

void ZarvoWrapper::OnLocationLoaded(const std::string& location, long long) {
    if (!ZarvoStringExtensions::IsSessionStart(location)) return;
    // Moves forward from Loading alone, so a repeated load callback doesn't set back a later
    // state.
    if (SessionStartState == SessionStateState::Loading) SessionStartState = SessionStateState::PendingView;
    ShowSessionStartIfNeeded();
}

// Makes one attempt per resume that asked for it. The delayed call after readiness and the load
// callback both end up here; the first to arrive clears the request and the other returns at once.
void ZarvoWrapper::ShowSessionStartIfNeeded() {
    if (!sessionStartRequiredAfterResume) return;
    sessionStartEventPending = false;
    sessionStartRequiredAfterResume = false;
    // An interstitial still in progress wins, since a new ShowLocation would replace its promise.
    if (_showLocationPromise && _showLocationPromise->isPending()) return;
    if (IsLocationReady(ZarvoLocation::sessionStart))
        ShowLocation(ZarvoLocation::sessionStart, false);
    else
        sessionStartEventPending = true;
}

// ---- Rewarded video -------------------------------------------------------------------------

Promise<bool> ZarvoWrapper::ShowRV() {
    _showRVPromise = Promise<bool>();
    Promise<bool> promise = *_showRVPromise;
    // On this path the promise stays pending until HandleRvResult delivers the reward result;
    // without the service it resolves false at once.
    if (_isZarvoReady && rewardedAdsService)
        rewardedAdsService->ShowAd();
    else
        promise.Resolve(false);
    return promise;
}

void ZarvoWrapper::HandleRvResult(bool success) {
    // The event is raised even when no promise is pending, so listeners also hear of results
    // nobody is waiting for.
    if (_showRVPromise && _showRVPromise->isPending()) _showRVPromise->Resolve(success);
    RVClosedEvent.Invoke(success);
    ResumeBanner();
}

// ---- Banner ---------------------------------------------------------------------------------

bool ZarvoWrapper::ShowBanner() {
    // Records the wish before checking whether a banner can be shown, so ResumeBanner can try
    // again after a later ad closes.
    areBannersActive = true;
    if (DebugDisableAds() || !bannerService) return false;
    return bannerService->Show();
}

void ZarvoWrapper::HideBanner() {
    areBannersActive = false;
    if (bannerService) bannerService->Hide();
}

void ZarvoWrapper::ResumeBanner() {
    if (areBannersActive) ShowBanner();
}

bool ZarvoWrapper::DebugDisableAds() const { return PreferenceStore::GetInt("DebugHideAds", 0) != 0; }

// Hides the banner whichever way the switch goes and leaves the banner wish alone. After ads are
// enabled again, the banner returns with the next ShowBanner or ResumeBanner call.
void ZarvoWrapper::DebugDisableAds(bool on) {
    PreferenceStore::SetInt("DebugHideAds", on ? 1 : 0);
    PreferenceStore::Save();
    if (bannerService) bannerService->Hide();
}

// ---- Native campaigns -----------------------------------------------------------------------

bool ZarvoWrapper::IsNativeCampaignSupported() {
    // Being static, it looks up the instance through IsLoaded, which avoids creating a facade for
    // a query.
    ZarvoWrapper* w = IsLoaded() ? _instance.get() : nullptr;
    return w && _isZarvoReady && w->nativeCampaign;
}

bool ZarvoWrapper::ShowNativeCampaign(const std::string& location, const RectTransform* display,
                                      const Camera* displayCamera) {
    return nativeCampaign && nativeCampaign->ShowLocation(location, display, displayCamera);
}

bool ZarvoWrapper::HideNativeCampaign(const std::string& location) {
    return nativeCampaign && nativeCampaign->HideLocation(location);
}

// ---- Analytics, diagnostics, back key --------------------------------------------------------

bool ZarvoWrapper::LogEvent(const std::string& eventName, const ZarvoMap& eventData) {
    if (!_isZarvoReady || !analyticsService) return false;
    analyticsService->LogEvent(kAnalyticsTarget, eventName, eventData, false);
    return true;
}

void ZarvoWrapper::AddBreadCrumb(const std::string& text) {
    if (crashTools) crashTools->AddBreadCrumb(text);
}

// Asks the SDK's life-cycle manager about the back key, while OnBackPressed asks the SDK manager
// itself; true means the call reported the press as handled.
bool ZarvoWrapper::HandleBackButton() {
    if (!zarvoMgr) return false;
    auto* lifeCycle = zarvoMgr->GetAppLifeCycleManager();
    return lifeCycle && lifeCycle->OnBackPressed();
}

bool ZarvoWrapper::OnBackPressed() { return zarvoMgr && zarvoMgr->OnBackPressed(); }

// ---- Network, rate-us, privacy ----------------------------------------------------------------

bool ZarvoWrapper::HasInternetConnection() const { return networkCheck && networkCheck->isConnected(); }

// When offline, the player is told so if they asked for the dialog; an automatic request ends
// silently. A missing network check counts as offline.
void ZarvoWrapper::RequestRateUs(bool userAction) {
    if (HasInternetConnection()) {
        if (rateUsService) rateUsService->Show(userAction);
    } else if (userAction) {
        NetworkCheck::ShowNoInternetConnectionMessage();
    }
}

void ZarvoWrapper::RequestRateUsNeverShow() {
    if (rateUsService) rateUsService->NeverShow();
}

bool ZarvoWrapper::RequestRateUsLargeSatisfactionPoint() {
    return rateUsService && rateUsService->LargeSatisfactionPointReached();
}

void ZarvoWrapper::ShowPrivacySettings() {
    if (!zarvoMgr) return;
    if (auto* consent = zarvoMgr->GetConsentService()) consent->ShowPrivacySettings();
}

bool ZarvoWrapper::ShouldShowPrivacyPolicyOption() {
    if (!zarvoMgr) return false;
    auto* consent = zarvoMgr->GetConsentService();
    return consent && consent->ShouldShowPrivacyPolicyOption();
}

// ---- App life cycle ---------------------------------------------------------------------------

void ZarvoWrapper::OnZarvoResumed(AppLifeCycleResumeState state) {
    switch (state) {
        case AppLifeCycleResumeState::ALCRS_NEW_SESSION:
            sessionStartRequiredAfterResume = true;
            // The first resume belongs to start-up, so it clears the mark and raises no return
            // event; later ones do.
            if (firstZarvoResumed)
                firstZarvoResumed = false;
            else
                ReturnFromBackgroundNewSession.Invoke();
            TellZarvoAppIsReady();
            break;
        case AppLifeCycleResumeState::ALCRS_RESTART_APP:
            sessionStartRequiredAfterResume = true;
            if (!firstZarvoResumed) {
                // Here readiness is reported before the return event, the reverse of the
                // new-session case, so listeners run after the SDK has been told.
                TellZarvoAppIsReady();
                ReturnFromBackgroundRestartApp.Invoke();
            } else {
                firstZarvoResumed = false;
                TellZarvoAppIsReady();
            }
            break;
        default:
            TellZarvoAppIsReady();
            break;
    }
}

void ZarvoWrapper::TellZarvoAppIsReady(NetworkCheck* newNetworkCheck) {
    // Nothing is reported until the game has declared itself ready, so early resumes don't tell
    // the SDK too soon.
    if (AppIsReady) ReportAppIsReady();
    // Fills in a missing network check but doesn't replace the one made in Awake.
    if (!networkCheck && newNetworkCheck) networkCheck = newNetworkCheck;
}

}  // namespace HyperCasual::ZarvoSupport
