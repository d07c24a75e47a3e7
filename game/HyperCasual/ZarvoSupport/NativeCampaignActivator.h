#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
class RectTransform;
}  // namespace engine

namespace HyperCasual::ZarvoSupport {

// Keeps the home screen's native campaign ("homeScreen") off, re-asserting it once a second.
class NativeCampaignActivator : public engine::Behaviour {
public:
    static constexpr const char* kLocation = "homeScreen";
    engine::Ref<engine::GameObject> ncVideo;
    engine::Ref<engine::RectTransform> Display;
    engine::Camera* DisplayCamera = nullptr;
    engine::Ref<engine::GameObject> Frames;
    bool isNativeActivated = false;
    float periodicCheck = 0;

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
};

}  // namespace HyperCasual::ZarvoSupport
