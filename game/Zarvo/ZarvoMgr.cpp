/*
 * Starts the native SDK and keeps an object for each service it offers. Setup creates the event
 * system, starts the native side and then asks which services exist; the pointer of a service that
 * is not offered is left unassigned. One manager lives in a shared slot until ResetForNewRun
 * empties it, and the next Instance call makes a new one that needs Setup again.
 */
#include "game/Zarvo/ZarvoMgr.h"

#include <set>

#include "engine/core/Log.h"
#include "engine/platform/NativeBridge.h"
#include "game/Zarvo/ZarvoEventSystem.h"
#include "game/Zarvo/ZarvoNativePeers.h"

namespace Veltrane::Plugins::Zarvo {
using engine::NativeBridge;

namespace {
std::unique_ptr<ZarvoMgr>& Slot() {
    static std::unique_ptr<ZarvoMgr> mgr;
    return mgr;
}
}  // namespace

ZarvoMgr* ZarvoMgr::Instance() {
    if (!Slot()) Slot() = std::make_unique<ZarvoMgr>();
    return Slot().get();
}

// Destroys the manager, so a pointer obtained from Instance before this call must not be used
// afterwards.
void ZarvoMgr::ResetForNewRun() { Slot().reset(); }

bool ZarvoMgr::Setup(const std::string& language, const std::string& configJson) {
    // False here means that setup was already done; the running services are untouched.
    if (_setUp) return false;
    // Callbacks may come as soon as the native side starts.
    ZarvoEventSystem::Instance();
    NativeBridge::Json answer = NativeBridge::Invoke(ZarvoNativePeers::kServiceManager, "start",
                                                     {{"language", language}, {"config", configJson}});
    // _setUp stays false on this path, so a later call may try again.
    if (answer.is_null()) {
        engine::Log::Warning("ZarvoMgr: no native SDK; every service stays unavailable");
        return false;
    }
    _setUp = true;
    FetchServices();
    return true;
}

void ZarvoMgr::FetchServices() {
    NativeBridge::Json list = NativeBridge::Invoke(ZarvoNativePeers::kServiceManager, "services");
    std::set<std::string> offered;
    // An answer that is no array offers no services, and entries that are not strings are skipped.
    if (list.is_array())
        for (auto& n : list)
            if (n.is_string()) offered.insert(n.get<std::string>());
    auto has = [&](const char* n) { return offered.count(n) > 0; };
    if (has("analytics")) _analytics = ZarvoNativePeers::Analytics();
    if (has("banners")) _banners = ZarvoNativePeers::Banners();
    if (has("locationManager")) _location = ZarvoNativePeers::LocationManager();
    if (has("rewardedAds")) _rewarded = ZarvoNativePeers::RewardedAds();
    if (has("share")) _share = ZarvoNativePeers::Share();
    if (has("rateUs")) _rateUs = ZarvoNativePeers::RateUs();
    if (has("social")) _social = ZarvoNativePeers::Social();
    if (has("crashTool")) _crashTool = ZarvoNativePeers::CrashTool();
    if (has("nativeCampaign")) _nativeCampaign = ZarvoNativePeers::NativeCampaign();
    if (has("consent")) _consent = ZarvoNativePeers::Consent();
    if (has("appLifeCycle")) _appLifeCycle = ZarvoNativePeers::AppLifeCycle();
}

void ZarvoMgr::AppIsReady() {
    if (_appLifeCycle) _appLifeCycle->AppIsReady();
}

// Without the life-cycle service the answer is false, which leaves the back key to the game.
bool ZarvoMgr::OnBackPressed() { return _appLifeCycle && _appLifeCycle->OnBackPressed(); }

}  // namespace Veltrane::Plugins::Zarvo
