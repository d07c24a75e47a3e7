/*
 * Simulates a publisher SDK on the desktop, covering ads, analytics, engagement, rating and
 * consent requests. Awake registers a handler that dispatches on the method name and returns an
 * immediate answer; what happens afterwards is reported as messages through Send. Most ad
 * operations need Ready(), which turns true a set delay after the first start. Analytics and
 * engagement use files in the preference directory, and the pause and focus callbacks keep their
 * own flags to decide which resume message to send.
 */
#include "engine/platform/DesktopPublisherSdk.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/DesktopServices.h"
#include "engine/platform/NativeBridge.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/SimulatedAdOverlay.h"

namespace engine {
namespace {
using Json = nlohmann::json;

// The desktop's SDK configuration: every location the game names except the session-start one
// (an ad over the first screen of every run would only be in the way here).
bool IsConfiguredLocation(const std::string& name) {
    static const std::set<std::string> names = {"sceneTransitions", "moreApps",    "moreAppsInThisSeries",
                                                "backToMainMenu",   "replayLevel", "preLevel",
                                                "postLevel",        "fail",        "retry",
                                                "inScene"};
    return names.count(name) > 0;
}

constexpr const char* kRateUsNeverKey = "sdk_rateus_never";
// A missing key reads as 0, so the prompt is allowed until neverShow has been called.
bool RateUsNever() { return PreferenceStore::GetInt(kRateUsNeverKey, 0) != 0; }

// Source exists (1) and the ad plays music (2).
constexpr long long kInterstitialAttributes = 3;

std::string IsoTimeNow() {
    auto now = std::chrono::system_clock::now();
    std::time_t t = std::chrono::system_clock::to_time_t(now);
    // Milliseconds within the current second: 1700000000123 % 1000 gives 123. Both parts come from
    // the same now, so they cannot straddle a second.
    long long ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&t, &utc);
    char buf[64];
    // tm_year counts from 1900 and tm_mon from 0, hence the additions. The fraction is padded to
    // three digits, so 7 ms prints as .007.
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03lldZ", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, ms);
    return buf;
}

std::string DataFile(const char* name) {
    const std::string& dir = PreferenceStore::Directory();
    // An empty path tells the callers there is nowhere to keep data: analytics are dropped and
    // engagement is refused.
    if (dir.empty()) return {};
    return (std::filesystem::path(dir) / name).string();
}

// Decides for banners and native panels. Interstitials and rewarded ads look at the mode
// themselves, because failing there has to be reported by messages.
bool Available() {
    SimulatedAdMode m = DesktopServices::options().ads;
    return m == SimulatedAdMode::Reward || m == SimulatedAdMode::Skip;
}
}  // namespace

bool DesktopPublisherSdk::Ready() const { return _started && Time::realtimeAsDouble() >= _readyAt; }

void DesktopPublisherSdk::Send(const std::string& method, const std::string& json, double delay) const {
    NativeBridge::Post(kReceiver, method, json, delay);
}

void DesktopPublisherSdk::Awake() {
    NativeBridge::RegisterHost(kObject, [this](const NativeBridge::Call& call) -> Json {
        const std::string& m = call.method;
        const Json& a = call.args;
        // A missing key or a value of another type reads as an empty string, so a malformed call
        // does not throw here.
        auto text = [&a](const char* key) {
            return a.contains(key) && a[key].is_string() ? a[key].get<std::string>() : std::string();
        };
        if (m == "start") {
            ++_startCalls;
            // A repeated start is counted but sends no second set of messages and leaves _readyAt
            // alone.
            if (_started) return false;
            _started = true;
            double delay = DesktopServices::options().readyDelay;
            // The messages below use the same delay, so they are due when Ready() turns true: a
            // start at 10 with a delay of 1.5 gives 11.5 for both.
            _readyAt = Time::realtimeAsDouble() + delay;
            Log::Info("Desktop publisher SDK: starting");
            Send("onZarvoReady", "{}", delay);
            Send("onResume", R"({"state":2})", delay);
            return true;
        }
        if (m == "services") {
            // The list stays empty until start has been called, but it does not wait for Ready().
            if (!_started) return Json::array();
            return Json::array({"analytics", "banners", "locationManager", "rewardedAds", "rateUs",
                                "crashTool", "nativeCampaign", "consent", "appLifeCycle"});
        }
        if (m == "appIsReady") {
            Log::Info("Desktop publisher SDK: the app reports ready");
            return true;
        }
        if (m == "onBackPressed") return false;  // the desktop SDK has no screen of its own to close
        if (m == "analytics.logEvent") {
            // The parameters arrive as JSON text inside a string, not as a nested object; anything
            // else is logged as an empty object.
            AppendAnalytics(text("name"),
                            a.contains("params") && a["params"].is_string() ? text("params") : "{}");
            return true;
        }
        if (m == "analytics.requestEngagement") return RequestEngagement(text("decisionPoint"));
        if (m == "rewardedAds.showAd") return ShowRewarded();
        if (m == "location.report") return true;
        if (m == "location.isReady")  // a failing ad is there until it fails to show
            return Ready() && DesktopServices::options().ads != SimulatedAdMode::NoFill &&
                   IsConfiguredLocation(text("name"));
        if (m == "location.show") {
            std::string name = text("name");
            // 0 means refused, and no message follows. In Fail mode the attributes are still
            // returned, and the failure arrives as onShownFailed.
            if (!Ready() || !IsConfiguredLocation(name) ||
                DesktopServices::options().ads == SimulatedAdMode::NoFill)
                return 0;
            ShowInterstitial(name);
            return kInterstitialAttributes;
        }
        if (m == "location.isViewVisible") return _interstitialVisible;
        if (m == "banners.show") {
            SimulatedAdOverlay* o = SimulatedAdOverlay::Get();
            if (!Ready() || !Available() || !o) return false;
            o->SetBanner(true);
            return true;
        }
        if (m == "banners.hide") {
            if (SimulatedAdOverlay* o = SimulatedAdOverlay::Get()) o->SetBanner(false);
            return true;
        }
        if (m == "nativeCampaign.showLocation") {
            SimulatedAdOverlay* o = SimulatedAdOverlay::Get();
            // A panel needs a place, so a call without rect is refused; a coordinate missing from
            // rect counts as 0.
            if (!Ready() || !Available() || !o || !a.contains("rect")) return false;
            const Json& r = a["rect"];
            o->ShowPanel(text("name"), Rect{r.value("x", 0.0f), r.value("y", 0.0f), r.value("width", 0.0f),
                                            r.value("height", 0.0f)});
            return true;
        }
        if (m == "nativeCampaign.hideLocation") {
            if (SimulatedAdOverlay* o = SimulatedAdOverlay::Get()) o->HidePanel(text("name"));
            return true;
        }
        if (m == "nativeCampaign.show") return false;  // campaigns need a place on screen here
        if (m == "rateUs.show") {
            // After "never" no window opens, even if the game asks for it directly.
            if (RateUsNever()) return false;
            if (SimulatedAdOverlay* o = SimulatedAdOverlay::Get())
                o->ShowAd("应用商店的评分窗口", {}, SimulatedAdOverlay::kAdSeconds, "模拟评分");
            return true;
        }
        if (m == "rateUs.neverShow") {
            // Kept across runs, as a store SDK keeps it.
            PreferenceStore::SetInt(kRateUsNeverKey, 1);
            PreferenceStore::Save();
            return true;
        }
        // The game's own rule picks the levels; the SDK only withholds the prompt after "never".
        if (m == "rateUs.largeSatisfactionPointReached") return !RateUsNever();
        if (m == "consent.showPrivacySettings") {
            if (SimulatedAdOverlay* o = SimulatedAdOverlay::Get())
                o->ShowAd("隐私设置窗口", {}, SimulatedAdOverlay::kAdSeconds, "模拟隐私设置");
            return true;
        }
        if (m == "consent.shouldShowPrivacyPolicyOption") return true;
        if (m == "crashTool.addBreadCrumb") {
            Log::Info("Breadcrumb: " + text("text"));
            return true;
        }
        // An unknown operation yields a JSON null, which differs from the false of a refused one.
        Log::Warning("Desktop publisher SDK: unknown operation " + m);
        return nullptr;
    });
}

// The handler captures this, so it has to be removed before the object goes away.
void DesktopPublisherSdk::OnDestroy() { NativeBridge::UnregisterHost(kObject); }

void DesktopPublisherSdk::ShowInterstitial(const std::string& location) {
    // One payload serves every outcome. The closing callback keeps its own copy, so onClosed names
    // the same location as onShown.
    Json j = {{"location", location}, {"attributes", kInterstitialAttributes}};
    if (DesktopServices::options().ads == SimulatedAdMode::Fail) {
        Send("onShownFailed", j.dump());
        return;
    }
    SimulatedAdOverlay* o = SimulatedAdOverlay::Get();
    if (!o) {
        Send("onShownFailed", j.dump());
        return;
    }
    // location.isViewVisible reports this flag. It is raised before the ad is shown and lowered
    // first on closing, so it is already false when onClosed is sent.
    _interstitialVisible = true;
    Send("onShown", j.dump());
    Send("pauseGameMusic", R"({"pause":true})");
    o->ShowAd("插屏广告 · " + location, [this, j] {
        _interstitialVisible = false;
        Send("pauseGameMusic", R"({"pause":false})");
        Send("onClosed", j.dump());
    });
}

bool DesktopPublisherSdk::ShowRewarded() {
    SimulatedAdMode mode = DesktopServices::options().ads;
    SimulatedAdOverlay* o = SimulatedAdOverlay::Get();
    // Sent before any check, so a refused request also produces the sequence of start, decision
    // and close.
    Send("onRewardedAdStarted", "{}");
    if (!Ready() || !o || mode == SimulatedAdMode::NoFill || mode == SimulatedAdMode::Fail) {
        // Nothing to play, or it failed: closed at once without a reward.
        Send("onRewardedAdReward", R"({"reward":false})");
        Send("onRewardedAdClosed", "{}");
        // A failing ad counts as accepted once the SDK is ready, much as location.show accepts a
        // failing interstitial. With no fill or before readiness the answer is false, although the
        // same messages were sent.
        return mode == SimulatedAdMode::Fail && Ready();
    }
    Send("pauseGameMusic", R"({"pause":true})");
    // Fixed when the ad starts, so a mode changed while it plays does not alter its result.
    bool pays = mode == SimulatedAdMode::Reward;
    o->ShowAd("激励视频", [this, pays] {
        // The decision and the close arrive in either order on a phone; both orders occur here.
        if (pays) Send("onRewardedAdReward", R"({"reward":true})");
        Send("onRewardedAdClosed", "{}");
        if (!pays) Send("onRewardedAdReward", R"({"reward":false})");
    });
    return true;
}

void DesktopPublisherSdk::AppendAnalytics(const std::string& name, const std::string& paramsJson) const {
    std::string path = DataFile("analytics.jsonl");
    if (path.empty()) return;
    // Ordered, so the parameters read in the order the game added them.
    nlohmann::ordered_json line;
    line["event"] = name;
    // The final false turns exceptions off: broken text such as {"level":3 gives a discarded
    // value, which the next line replaces with {}. The event is still recorded.
    line["params"] = nlohmann::ordered_json::parse(paramsJson, nullptr, false);
    if (line["params"].is_discarded()) line["params"] = nlohmann::ordered_json::object();
    line["time"] = IsoTimeNow();
    std::ofstream out(path, std::ios::app);
    // Appends one object per line. dump() without an indent writes no line breaks and escapes
    // those inside strings, so an event cannot spread over two lines.
    out << line.dump() << "\n";
    // Covers a failed open too, since writing to an unopened stream sets its error state.
    if (!out) Log::Error("Desktop publisher SDK: cannot write " + path);
}

bool DesktopPublisherSdk::RequestEngagement(const std::string& decisionPoint) const {
    if (!Ready()) return false;
    std::string path = DataFile("engagement.json");
    // Read afresh on each request, so edited answers apply without a restart. An empty path fails
    // to open and ends in the refusal below.
    std::ifstream in(path);
    if (!in) return false;  // no answers configured: the request is refused, as without a server
    std::stringstream ss;
    ss << in.rdbuf();
    Json all = Json::parse(ss.str(), nullptr, false);
    if (all.is_discarded() || !all.is_object()) {
        Log::Warning("Desktop publisher SDK: " + path + " is not a JSON object; engagement refused");
        return false;
    }
    if (!all.contains(decisionPoint)) return false;
    Json answer = all[decisionPoint];
    // A configured answer that is not an object still counts as an answer: {"levelEnd": true} is
    // sent as {"decisionPoint":"levelEnd"}. Without the replacement, adding a key to a value such
    // as true would throw.
    if (!answer.is_object()) answer = Json::object();
    answer["decisionPoint"] = decisionPoint;
    // The caller gets true first and the answer later as a message, like a reply from a server.
    Send("onRequestEngagementComplete", answer.dump(), 0.2);
    return true;
}

void DesktopPublisherSdk::OnApplicationPause(bool paused) {
    // Repeated notices are ignored, so _backgroundSince keeps the start of the absence.
    if (paused == _paused) return;
    _paused = paused;
    if (paused) {
        _backgroundSince = Time::realtimeAsDouble();
        return;
    }
    // Checked after _paused is updated, so the flag stays right even when the app is minimised
    // before the SDK is ready.
    if (!Ready()) return;
    double away = Time::realtimeAsDouble() - _backgroundSince;
    // An absence of exactly kNewSessionAfterSeconds already gives state 2, the one sent after
    // start; a shorter one gives state 1.
    Send("onResume", away >= kNewSessionAfterSeconds ? R"({"state":2})" : R"({"state":1})");
}

void DesktopPublisherSdk::OnApplicationFocus(bool focused) {
    if (!focused) {
        // Remembered so that a focus gained without an earlier loss, as when the window first
        // opens, sends nothing.
        _focusLost = true;
        return;
    }
    // A focus regained without a minimise is a plain resume; the restore reports its own.
    if (_focusLost && !_paused && Ready()) Send("onResume", R"({"state":1})");
    // Cleared even if nothing was sent, so a loss from before readiness is not reported at a later
    // focus.
    _focusLost = false;
}

}  // namespace engine
