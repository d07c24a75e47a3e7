#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace Sparkwell::UI {

// Keeps this object on another object's position, at its own depth, late in every frame.
class FollowUIElement : public engine::Behaviour {
public:
    engine::Ref<engine::Camera> cam;  // the main camera when not set
    engine::Ref<engine::GameObject> target;
    engine::Vector3 targetPosWS;
    float zOffset = 0;

    void Start() override;
    void LateUpdate() override;
};

}  // namespace Sparkwell::UI
