#pragma once
#include <string>

#include "engine/core/AppLocal.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/Zarvo/AppLifeCycleResumeState.h"
#include "game/Zarvo/ZarvoMap.h"

namespace Veltrane::Plugins::Zarvo {

// Receives the native SDK's callbacks (a method name and a JSON text) and raises them as events
// on the main thread, once per frame. One persistent object per run.
class ZarvoEventSystem : public engine::Behaviour {
public:
    static constexpr const char* kReceiverName = "ZarvoEventSystem";

    // Created (persistent) on first use; null without a scene.
    static ZarvoEventSystem* Instance();
    // The event system if one exists; never creates it.
    static ZarvoEventSystem* Existing() { return _instance.get(); }

    engine::Event<> onZarvoReady;
    engine::Event<AppLifeCycleResumeState> onResumeEvent;
    // Location name and attribute flags (1: a source exists, 2: the ad plays music).
    engine::Event<const std::string&, long long> onLocationLoadedEvent;
    engine::Event<const std::string&, long long> onShownEvent;
    engine::Event<const std::string&, long long> onShownFailedEvent;
    engine::Event<const std::string&, long long> onClosedEvent;
    engine::Event<bool> pauseGameMusicEvent;
    engine::Event<bool> onRewardedAdDidClosedWithResultEvent;
    engine::Event<const std::string&, const ZarvoMap&> OnRequestEngagementCompleteEvent;

    // One native callback; unknown names are logged and dropped.
    void HandleNativeMessage(const std::string& method, const std::string& json);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void RewardedAdClosed();
    void RewardedAdDecided(bool reward);
    void RaiseRewardedResultIfComplete();
    static inline engine::AppLocal<engine::Ref<ZarvoEventSystem>> _instance;
    bool _rvClosed = false, _rvDecided = false, _rvReward = false;
};

}  // namespace Veltrane::Plugins::Zarvo
