#pragma once
#include "engine/core/Behaviour.h"

namespace engine {

// The host activity's ad operations on the desktop (object "MainActivity" of NativeBridge):
// initSdk, checkInitState, loadNative, loadBanner, loadVideo(success, failure), exitGame,
// initPrivacy. Ads appear on the SimulatedAdOverlay and end as DesktopServices' ad mode says.
class DesktopAdHost : public Behaviour {
public:
    static constexpr const char* kObject = "MainActivity";
    void Awake() override;
    void OnDestroy() override;
    bool initialised() const;
    int initCalls() const { return _initCalls; }
    int privacyCalls() const { return _privacyCalls; }

private:
    double _initAt = -1;
    int _initCalls = 0, _privacyCalls = 0;
};

}  // namespace engine
