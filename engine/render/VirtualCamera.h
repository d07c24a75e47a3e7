#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/CameraTargetGroup.h"

namespace engine {

// A virtual camera that frames a target group: late every frame it centres on the group and sizes its
// lens so the group's box fills `groupFramingSize` of the screen (on the tighter axis). It only
// computes a view; nothing copies that view to a real camera, so it never fights the game's own
// camera driver.
class VirtualCamera : public Behaviour {
public:
    Ref<CameraTargetGroup> follow;
    // Share of the screen the group's box should fill, 0..1.
    float groupFramingSize = 0.8f;
    float minimumOrthoSize = 1;
    float lensOrthographicSize = 10;
    Vector3 position{};

    // Recomputes position and lens size from the group now.
    void Frame();
    void LateUpdate() override { Frame(); }
};

}  // namespace engine
