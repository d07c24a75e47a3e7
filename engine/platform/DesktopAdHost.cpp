/*
 * Answers ad requests on the desktop in place of a phone's ad SDK. Awake registers one handler
 * with NativeBridge, which picks the operation by method name and replies at once with a JSON
 * value. The ad mode and the overlay are looked up anew on each call, while the result of a video
 * arrives later through the caller's callbacks.
 */
#include "engine/platform/DesktopAdHost.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/DesktopServices.h"
#include "engine/platform/Device.h"
#include "engine/platform/NativeBridge.h"
#include "engine/platform/SimulatedAdOverlay.h"

namespace engine {

// A negative _initAt means initSdk has not been called yet.
bool DesktopAdHost::initialised() const { return _initAt >= 0 && Time::realtimeAsDouble() >= _initAt; }

void DesktopAdHost::Awake() {
    NativeBridge::RegisterHost(kObject, [this](const NativeBridge::Call& call) -> NativeBridge::Json {
        const std::string& m = call.method;
        SimulatedAdMode mode = DesktopServices::options().ads;
        bool available = mode == SimulatedAdMode::Reward || mode == SimulatedAdMode::Skip;
        SimulatedAdOverlay* overlay = SimulatedAdOverlay::Get();
        if (m == "initSdk") {
            ++_initCalls;
            // Only the first call starts the clock. With a readyDelay of 2, a call at time 10
            // makes it ready at 12, and another at 11 just raises the counter.
            if (_initAt < 0) _initAt = Time::realtimeAsDouble() + DesktopServices::options().readyDelay;
            Log::Info("Desktop ad SDK: initialising");
            return true;
        }
        if (m == "checkInitState") return initialised();
        if (m == "initPrivacy") {
            ++_privacyCalls;
            Log::Info("Desktop ad SDK: privacy consent recorded");
            return true;
        }
        if (m == "exitGame") {
            Log::Info("Desktop ad SDK: exit requested");
            Device::Quit();
            return true;
        }
        if (m == "loadNative") {
            if (!available || !overlay) {
                Log::Info("Desktop ad SDK: no native ad (" + std::string(SimulatedAdModeName(mode)) + ")");
                return false;
            }
            overlay->ShowNative({});
            return true;
        }
        if (m == "loadBanner") {
            if (!available || !overlay) return false;
            overlay->SetBanner(true);
            return true;
        }
        if (m == "loadVideo") {
            // Position decides the meaning: first success, then failure. A missing one becomes an
            // empty callback, which run skips.
            NativeBridge::Callback success = call.callbacks.size() > 0 ? call.callbacks[0] : nullptr;
            NativeBridge::Callback failure = call.callbacks.size() > 1 ? call.callbacks[1] : nullptr;
            auto run = [](const NativeBridge::Callback& cb) {
                if (cb) cb();
            };
            if (!overlay) return false;
            if (!available) {
                // No video, or one that fails to play: the failure listener hears it next frame.
                overlay->Defer([failure, run] { run(failure); });
                return false;
            }
            bool pays = mode == SimulatedAdMode::Reward;
            // The callbacks are captured by copy because the ad ends after this handler has
            // returned. Skip mode shows the same ad but ends in failure.
            overlay->ShowAd("激励视频", [pays, success, failure, run] { run(pays ? success : failure); });
            return true;
        }
        Log::Warning("Desktop ad SDK: unknown operation " + m);
        return nullptr;
    });
}

// The handler holds this, so it must not stay registered once the component is gone.
void DesktopAdHost::OnDestroy() { NativeBridge::UnregisterHost(kObject); }

}  // namespace engine
