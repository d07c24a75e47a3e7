#pragma once
#include "engine/platform/SimulatedAdMode.h"

namespace engine {

// The desktop's stand-ins for the phone's ad and publisher SDKs and for the host activity's ad
// operations, reached through NativeBridge like the real ones. Install puts them into the
// current scene (persistent); a scene without them has no native side at all.
class DesktopServices {
public:
    struct Options {
        SimulatedAdMode ads = SimulatedAdMode::Reward;
        bool offline = false;
        // Real seconds from the SDK's start to its ready report, and from initSdk to an
        // initialised ad SDK.
        float readyDelay = 1.0f;
    };
    static void Install(const Options& options);
    static const Options& options() { return current(); }
    // The behaviour of later requests (tests switch it between requests).
    static void SetAdMode(SimulatedAdMode mode) { current().ads = mode; }

private:
    static Options& current();
};

}  // namespace engine
