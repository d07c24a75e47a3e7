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

// The SDK's managed side: started once with Setup, then a getter per service, each wrapping
// the native service of the same name. A getter gives nothing before Setup or for a service
// the native SDK does not offer.
class ZarvoMgr {
public:
    static ZarvoMgr* Instance();

    // Starts the native SDK with the language and configuration text (empty: its own). Runs
    // once; false when it ran before or when there is no native SDK.
    bool Setup(const std::string& language, const std::string& configJson);
    bool isSetUp() const { return _setUp; }

    IZarvoAnalytics* GetAnalyticsService() const { return _analytics.get(); }
    IZarvoBanners* GetBannersService() const { return _banners.get(); }
    IZarvoLocationManagerService* GetLocationManagerService() const { return _location.get(); }
    IZarvoRewardedAds* GetRewardedAdsService() const { return _rewarded.get(); }
    IZarvoShare* GetShareService() const { return _share.get(); }
    IZarvoRateUs* GetRateUsService() const { return _rateUs.get(); }
    IZarvoSocial* GetSocialService() const { return _social.get(); }
    IZarvoCrashTool* GetCrashToolService() const { return _crashTool.get(); }
    IZarvoNativeCampaign* GetNativeCampaignService() const { return _nativeCampaign.get(); }
    IZarvoConsent* GetConsentService() const { return _consent.get(); }
    IZarvoAppLifeCycleManager* GetAppLifeCycleManager() const { return _appLifeCycle.get(); }

    // The app-life-cycle service's calls, for callers that hold the manager.
    void AppIsReady();
    bool OnBackPressed();

    // A new run in the same process (tests): forgets the setup and every service.
    static void ResetForNewRun();

private:
    void FetchServices();
    bool _setUp = false;
    std::unique_ptr<IZarvoAnalytics> _analytics;
    std::unique_ptr<IZarvoBanners> _banners;
    std::unique_ptr<IZarvoLocationManagerService> _location;
    std::unique_ptr<IZarvoRewardedAds> _rewarded;
    std::unique_ptr<IZarvoShare> _share;
    std::unique_ptr<IZarvoRateUs> _rateUs;
    std::unique_ptr<IZarvoSocial> _social;
    std::unique_ptr<IZarvoCrashTool> _crashTool;
    std::unique_ptr<IZarvoNativeCampaign> _nativeCampaign;
    std::unique_ptr<IZarvoConsent> _consent;
    std::unique_ptr<IZarvoAppLifeCycleManager> _appLifeCycle;
};

}  // namespace Veltrane::Plugins::Zarvo
