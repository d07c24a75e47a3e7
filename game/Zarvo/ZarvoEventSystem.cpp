/*
 * Turns messages from the native side into typed events. Awake registers a receiver under a fixed
 * name, Update has the bridge deliver what is waiting, and HandleNativeMessage parses each message
 * and raises the event that matches its method name. A rewarded ad needs two messages, closed and
 * reward, which may come in either order; three flags keep the state until both are in, and then
 * one result event goes out.
 */
#include "game/Zarvo/ZarvoEventSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/NativeBridge.h"

namespace Veltrane::Plugins::Zarvo {
using engine::NativeBridge;

ZarvoEventSystem* ZarvoEventSystem::Instance() {
    if (_instance) return _instance.get();
    engine::Scene* scene = engine::Scene::current();
    if (!scene) return nullptr;
    // An event system already in the scene is adopted before a new one is created, so that two do
    // not compete for the same receiver name.
    if (auto* found = scene->FindObjectOfType<ZarvoEventSystem>(true)) {
        _instance = found;
        return found;
    }
    engine::GameObject* go = engine::GameObject::Create("ZarvoEventSystem");
    engine::DontDestroyOnLoad(go);
    // _instance is not set here; Awake of the new component does that.
    return go->AddComponent<ZarvoEventSystem>();
}

void ZarvoEventSystem::Awake() {
    _instance = this;
    NativeBridge::SetReceiver(
        kReceiverName, [this](const std::string& m, const std::string& j) { HandleNativeMessage(m, j); });
}

void ZarvoEventSystem::OnDestroy() {
    // Only the current instance clears the receiver, so destroying a duplicate leaves the active
    // one connected. The receiver captures this and must not outlive the object.
    if (_instance.get() == this) {
        NativeBridge::ClearReceiver(kReceiverName);
        _instance = nullptr;
    }
}

void ZarvoEventSystem::Update() { NativeBridge::Deliver(); }

void ZarvoEventSystem::HandleNativeMessage(const std::string& method, const std::string& json) {
    // Parsing with exceptions off marks malformed text as discarded. That, or JSON that is no
    // object, becomes an empty object, so the event is still raised, with default values.
    ZarvoMap data = ZarvoMap::parse(json, nullptr, false);
    if (data.is_discarded() || !data.is_object()) data = ZarvoMap::object();
    auto location = [&] {
        return data.contains("location") && data["location"].is_string() ? data["location"].get<std::string>()
                                                                         : std::string("ErrorLocation");
    };
    auto attributes = [&] {
        return data.contains("attributes") && data["attributes"].is_number_integer()
                   ? data["attributes"].get<long long>()
                   : 0LL;
    };
    // A missing key or a value that is not a boolean counts as false.
    auto flag = [&](const char* key) {
        return data.contains(key) && data[key].is_boolean() && data[key].get<bool>();
    };
    if (method == "onZarvoReady") {
        onZarvoReady.Invoke();
    } else if (method == "onResume") {
        int s = data.contains("state") && data["state"].is_number_integer() ? data["state"].get<int>() : 0;
        // A state outside 0 to 3 becomes ALCRS_NONE: 7 gives 0, while 2 stays ALCRS_NEW_SESSION.
        onResumeEvent.Invoke(static_cast<AppLifeCycleResumeState>(s < 0 || s > 3 ? 0 : s));
    } else if (method == "onLocationLoaded") {
        onLocationLoadedEvent.Invoke(location(), attributes());
    } else if (method == "onShown") {
        onShownEvent.Invoke(location(), attributes());
    } else if (method == "onShownFailed") {
        onShownFailedEvent.Invoke(location(), attributes());
    } else if (method == "onClosed") {
        onClosedEvent.Invoke(location(), attributes());
    } else if (method == "pauseGameMusic") {
        pauseGameMusicEvent.Invoke(flag("pause"));
    } else if (method == "onRewardedAdStarted") {
        // Drops what an earlier ad may have left behind, such as a close whose reward answer never
        // came.
        _rvClosed = _rvDecided = _rvReward = false;
    } else if (method == "onRewardedAdClosed") {
        RewardedAdClosed();
    } else if (method == "onRewardedAdReward") {
        RewardedAdDecided(flag("reward"));
    } else if (method == "onRequestEngagementComplete") {
        std::string point = data.contains("decisionPoint") && data["decisionPoint"].is_string()
                                ? data["decisionPoint"].get<std::string>()
                                : std::string();
        OnRequestEngagementCompleteEvent.Invoke(point, data);
    } else {
        engine::Log::Warning("ZarvoEventSystem: unknown native callback " + method);
    }
}

// The music may resume as soon as the ad closes, without waiting for the reward answer.
void ZarvoEventSystem::RewardedAdClosed() {
    _rvClosed = true;
    pauseGameMusicEvent.Invoke(false);
    RaiseRewardedResultIfComplete();
}

void ZarvoEventSystem::RewardedAdDecided(bool reward) {
    _rvDecided = true;
    _rvReward = reward;
    RaiseRewardedResultIfComplete();
}

// Called after each half of the outcome. If the close comes first, this returns because nothing is
// decided yet; when a reward of true follows, the second call raises the event with true.
void ZarvoEventSystem::RaiseRewardedResultIfComplete() {
    if (!_rvClosed || !_rvDecided) return;
    bool reward = _rvReward;
    // The result is copied and the flags cleared before the event, so a listener that starts
    // another ad from its handler finds a fresh state.
    _rvClosed = _rvDecided = _rvReward = false;
    onRewardedAdDidClosedWithResultEvent.Invoke(reward);
}

}  // namespace Veltrane::Plugins::Zarvo
