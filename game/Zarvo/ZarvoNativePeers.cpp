/*
 * Turns each call on a service interface into one named request to the native SDK, sent as a JSON
 * object, and turns the JSON answer back into a plain C++ value. Requests go out through CallPeer,
 * and yes-or-no answers come back through AnswerBool, so a missing or odd answer reads as false.
 * Void methods drop the answer. The peers hold no data of their own, so two peers of one service
 * behave alike and nothing has to be called in a set order on this side.
 */
#include "game/Zarvo/ZarvoNativePeers.h"

#include "engine/platform/NativeBridge.h"
#include "engine/ui/RectTransform.h"

namespace Veltrane::Plugins::Zarvo {
namespace {
using engine::NativeBridge;
using Json = NativeBridge::Json;

// Arguments default to an empty object rather than null, so a method without parameters still
// sends an object. At the call sites a braced list of name and value pairs becomes such an object,
// and a misspelt method name is not caught by the compiler.
Json CallPeer(const std::string& method, Json args = Json::object()) {
    return NativeBridge::Invoke(ZarvoNativePeers::kServiceManager, method, std::move(args));
}
// Only a JSON true counts as yes: null, the number 1 and the text "true" all give false. The type
// is tested first because get<bool> throws on a value that is not a boolean.
bool AnswerBool(const Json& j) { return j.is_boolean() && j.get<bool>(); }

class AnalyticsPeer : public IZarvoAnalytics {
public:
    void LogEvent(long long targets, const std::string& name, const ZarvoMap& params, bool timed) override {
        // The parameters travel as JSON text, which keeps their order and types.
        CallPeer("analytics.logEvent",
                 {{"targets", targets}, {"name", name}, {"params", params.dump()}, {"timed", timed}});
    }
    bool RequestEngagement(const std::string& decisionPoint, const ZarvoMap& params) override {
        return AnswerBool(CallPeer("analytics.requestEngagement",
                                   {{"decisionPoint", decisionPoint}, {"params", params.dump()}}));
    }
};

class RewardedAdsPeer : public IZarvoRewardedAds {
public:
    bool ShowAd() override { return AnswerBool(CallPeer("rewardedAds.showAd")); }
};

class LocationPeer : public IZarvoLocationManagerService {
public:
    void ReportLocation(const std::string& name) override { CallPeer("location.report", {{"name", name}}); }
    bool IsLocationReady(const std::string& name) override {
        return AnswerBool(CallPeer("location.isReady", {{"name", name}}));
    }
    // Gives 0 unless the answer is a JSON integer, so 0 stands both for an answer of 0 and for
    // none. A floating-point 3.0 also gives 0.
    long long Show(const std::string& name) override {
        Json j = CallPeer("location.show", {{"name", name}});
        return j.is_number_integer() ? j.get<long long>() : 0;
    }
    bool IsViewVisible() override { return AnswerBool(CallPeer("location.isViewVisible")); }
};

class BannersPeer : public IZarvoBanners {
public:
    bool Show() override { return AnswerBool(CallPeer("banners.show")); }
    void Hide() override { CallPeer("banners.hide"); }
};

class NativeCampaignPeer : public IZarvoNativeCampaign {
public:
    bool ShowLocation(const std::string& name, const engine::RectTransform* display,
                      const engine::Camera*) override {
        // Without a rectangle there is nothing to place, so the native side is not called at all.
        // The camera is not used.
        if (!display) return false;
        // A screen-space canvas's world space is screen pixels.
        engine::Vector3 c[4];
        display->GetWorldCorners(c);
        // Corner 0 is the origin and corner 2 the one opposite; corners 1 and 3 are not read, so
        // the rectangle is taken as unrotated. With c[0] at (100, 50) and c[2] at (420, 100) this
        // sends x 100, y 50, width 320 and height 50.
        Json rect = {{"x", c[0].x}, {"y", c[0].y}, {"width", c[2].x - c[0].x}, {"height", c[2].y - c[0].y}};
        return AnswerBool(CallPeer("nativeCampaign.showLocation", {{"name", name}, {"rect", rect}}));
    }
    bool HideLocation(const std::string& name) override {
        return AnswerBool(CallPeer("nativeCampaign.hideLocation", {{"name", name}}));
    }
    bool Show(const std::string& name) override {
        return AnswerBool(CallPeer("nativeCampaign.show", {{"name", name}}));
    }
};

class RateUsPeer : public IZarvoRateUs {
public:
    void Show(bool userAction) override { CallPeer("rateUs.show", {{"userAction", userAction}}); }
    void NeverShow() override { CallPeer("rateUs.neverShow"); }
    bool LargeSatisfactionPointReached() override {
        return AnswerBool(CallPeer("rateUs.largeSatisfactionPointReached"));
    }
};

class ConsentPeer : public IZarvoConsent {
public:
    void ShowPrivacySettings() override { CallPeer("consent.showPrivacySettings"); }
    bool ShouldShowPrivacyPolicyOption() override {
        return AnswerBool(CallPeer("consent.shouldShowPrivacyPolicyOption"));
    }
};

class CrashToolPeer : public IZarvoCrashTool {
public:
    void AddBreadCrumb(const std::string& text) override {
        CallPeer("crashTool.addBreadCrumb", {{"text", text}});
    }
};

class AppLifeCyclePeer : public IZarvoAppLifeCycleManager {
public:
    // Unlike the other peers' method names, these two carry no service prefix.
    void AppIsReady() override { CallPeer("appIsReady"); }
    bool OnBackPressed() override { return AnswerBool(CallPeer("onBackPressed")); }
};

class SocialPeer : public IZarvoSocial {
public:
    void Init() override { CallPeer("social.init"); }
};

class SharePeer : public IZarvoShare {
public:
    void Share(const std::string& header, const std::string& subject, const std::string& body) override {
        CallPeer("share.share", {{"header", header}, {"subject", subject}, {"body", body}});
    }
};
}  // namespace

// Each factory makes a new peer on every call and sends nothing to the native side; the first
// request goes out when a method of the peer is called.
std::unique_ptr<IZarvoAnalytics> ZarvoNativePeers::Analytics() { return std::make_unique<AnalyticsPeer>(); }
std::unique_ptr<IZarvoBanners> ZarvoNativePeers::Banners() { return std::make_unique<BannersPeer>(); }
std::unique_ptr<IZarvoLocationManagerService> ZarvoNativePeers::LocationManager() {
    return std::make_unique<LocationPeer>();
}
std::unique_ptr<IZarvoRewardedAds> ZarvoNativePeers::RewardedAds() {
    return std::make_unique<RewardedAdsPeer>();
}
std::unique_ptr<IZarvoShare> ZarvoNativePeers::Share() { return std::make_unique<SharePeer>(); }
std::unique_ptr<IZarvoRateUs> ZarvoNativePeers::RateUs() { return std::make_unique<RateUsPeer>(); }
std::unique_ptr<IZarvoSocial> ZarvoNativePeers::Social() { return std::make_unique<SocialPeer>(); }
std::unique_ptr<IZarvoCrashTool> ZarvoNativePeers::CrashTool() { return std::make_unique<CrashToolPeer>(); }
std::unique_ptr<IZarvoNativeCampaign> ZarvoNativePeers::NativeCampaign() {
    return std::make_unique<NativeCampaignPeer>();
}
std::unique_ptr<IZarvoConsent> ZarvoNativePeers::Consent() { return std::make_unique<ConsentPeer>(); }
std::unique_ptr<IZarvoAppLifeCycleManager> ZarvoNativePeers::AppLifeCycle() {
    return std::make_unique<AppLifeCyclePeer>();
}

}  // namespace Veltrane::Plugins::Zarvo
