#pragma once
#include <set>
#include <string>

#include "engine/core/Behaviour.h"

namespace engine {

// The publisher SDK's native side on the desktop (object "ServiceManager" of NativeBridge).
// Started by "start", it reports ready after DesktopServices' delay, then a first new-session
// resume; later resume states come from the window's focus and minimise events. Its services:
// analytics (events appended to <data dir>/analytics.jsonl, engagement answered from
// <data dir>/engagement.json), interstitial locations and rewarded ads on the overlay, banner,
// native campaigns, rate-us, consent, crash breadcrumbs (to the log) and the app life cycle.
// Callbacks go to the receiver "ZarvoEventSystem" as a method name and a JSON text.
class DesktopPublisherSdk : public Behaviour {
public:
    static constexpr const char* kObject = "ServiceManager";
    static constexpr const char* kReceiver = "ZarvoEventSystem";
    // Away this long (minimised) and the return is a new session.
    static constexpr double kNewSessionAfterSeconds = 30 * 60;

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;

    bool started() const { return _started; }
    int startCalls() const { return _startCalls; }

private:
    bool Ready() const;
    void Send(const std::string& method, const std::string& json, double delay = 0) const;
    void ShowInterstitial(const std::string& location);
    bool ShowRewarded();
    void AppendAnalytics(const std::string& name, const std::string& paramsJson) const;
    bool RequestEngagement(const std::string& decisionPoint) const;
    bool _started = false;
    int _startCalls = 0;
    double _readyAt = 0;
    bool _paused = false, _focusLost = false;
    double _backgroundSince = 0;
    bool _interstitialVisible = false;
};

}  // namespace engine
