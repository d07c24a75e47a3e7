/*
 * Declares the factories for the services that are backed by native calls, and the one name those
 * calls are addressed to. All members are static, so no object of the struct is needed, and each
 * result is owned by the caller.
 */
#pragma once
#include <memory>
#include <string>

#include "game/Zarvo/IZarvoAnalytics.h"
#include "game/Zarvo/IZarvoAppLifeCycleManager.h"
#include "game/Zarvo/IZarvoBanners.h"
#include "game/Zarvo/IZarvoConsent.h"
#include "game/Zarvo/IZarvoCrashTool.h"
#include "game/Zarvo/IZarvoLocationManagerService.h"
#include "game/Zarvo/IZarvoNativeCampaign.h"
#include "game/Zarvo/IZarvoRateUs.h"
#include "game/Zarvo/IZarvoRewardedAds.h"
#include "game/Zarvo/IZarvoShare.h"
#include "game/Zarvo/IZarvoSocial.h"

namespace Veltrane::Plugins::Zarvo {

// The services as wrappers of their native peers: each call goes by name through the
// platform's native-call bridge to the SDK's service manager.
struct ZarvoNativePeers {
    // Shared by all the peers, so it must stay equal to the name the native side answers to.
    static constexpr const char* kServiceManager = "ServiceManager";
    // None of the factories returns null, so a result does not show that the SDK offers the
    // service.
    static std::unique_ptr<IZarvoAnalytics> Analytics();
    static std::unique_ptr<IZarvoBanners> Banners();
    static std::unique_ptr<IZarvoLocationManagerService> LocationManager();
    static std::unique_ptr<IZarvoRewardedAds> RewardedAds();
    static std::unique_ptr<IZarvoShare> Share();
    static std::unique_ptr<IZarvoRateUs> RateUs();
    static std::unique_ptr<IZarvoSocial> Social();
    static std::unique_ptr<IZarvoCrashTool> CrashTool();
    static std::unique_ptr<IZarvoNativeCampaign> NativeCampaign();
    static std::unique_ptr<IZarvoConsent> Consent();
    static std::unique_ptr<IZarvoAppLifeCycleManager> AppLifeCycle();
};

}  // namespace Veltrane::Plugins::Zarvo
