#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
class RectTransform;
}  // namespace engine

namespace HyperCasual::ZarvoSupport {

// Places a publisher native campaign on screen: retries every half second until the facade
// can show it, then frames it and hides the banner; hiding puts the banner back.
class NativeCampaignDisplay : public engine::Behaviour {
public:
    std::string Location;
    engine::Ref<engine::RectTransform> Display;
    engine::Camera* DisplayCamera = nullptr;
    engine::Ref<engine::GameObject> Frames;
    bool Initialized = false;
    bool IsNativeCampaignVisible = false;
    engine::Event<> NativeCampainDisplayed;

    void Initialize();
    void Show();
    void Hide();
    bool AttemptDisplay();

private:
    engine::Routine DisplayRoutine();
    void SetDisplayActive(bool on);
    engine::RoutineHandle _routine;
};

}  // namespace HyperCasual::ZarvoSupport
