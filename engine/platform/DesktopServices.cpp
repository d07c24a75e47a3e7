/*
 * Stores the run's options and passes the offline flag to Device, then gives the current scene one
 * persistent object carrying the SDK and ad host. A repeated call finds the SDK and leaves that
 * object alone.
 */
#include "engine/platform/DesktopServices.h"

#include "engine/core/AppLocal.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/DesktopAdHost.h"
#include "engine/platform/DesktopPublisherSdk.h"
#include "engine/platform/Device.h"
#include "engine/platform/NativeBridge.h"
#include "engine/platform/SimulatedAdOverlay.h"

namespace engine {

DesktopServices::Options& DesktopServices::current() {
    static AppLocal<Options> options;
    return options.value();
}

void DesktopServices::Install(const Options& options) {
    // Stored before the scene check, so the options take effect even without a scene.
    current() = options;
    Device::SetOffline(options.offline);
    Scene* scene = Scene::current();
    if (!scene) return;
    if (!scene->FindObjectOfType<DesktopPublisherSdk>(true)) {
        // A new run: nothing of an earlier one (hosts, receivers, queued messages) carries over.
        NativeBridge::Reset();
        GameObject* go = GameObject::Create("DesktopServices");
        DontDestroyOnLoad(go);
        go->AddComponent<DesktopPublisherSdk>();
        go->AddComponent<DesktopAdHost>();
    }
    SimulatedAdOverlay::Get();
}

}  // namespace engine
