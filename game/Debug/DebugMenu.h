#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class GameObject;
class InputField;
class Toggle;
}  // namespace engine

namespace Sparkwell::Debug {

// The development build's tuning panel: the camera values and jump switches of the player data,
// and a button that shows or hides the whole panel.
class DebugMenu : public engine::Behaviour {
public:
    engine::Ref<engine::Button> toggleDebug;
    engine::Ref<engine::InputField> orthoMin;
    engine::Ref<engine::InputField> orthoMax;
    engine::Ref<engine::InputField> orthoZoomSpeed;
    engine::Ref<engine::InputField> orthoZoomChangeSpeed;
    engine::Ref<engine::InputField> followDampeningX;
    engine::Ref<engine::InputField> followDampeningY;
    engine::Ref<engine::Toggle> toggleAutoZoomToFit;
    engine::Ref<engine::Toggle> linearJumping;
    engine::Ref<engine::Toggle> playerCenterJumping;
    engine::Ref<engine::Toggle> jumpThroughWalls;
    std::vector<engine::Ref<engine::GameObject>> gos;

    void ToggleGos();
    void OrthoMinChanged(const std::string& text);
    void OrthoMaxChanged(const std::string& text);
    void OrthoZoomSpeedChanged(const std::string& text);
    void OrthoZoomChangeSpeedChanged(const std::string& text);
    void DampeningXChanged(const std::string& text);
    void DampeningYChanged(const std::string& text);
    void ToggledAutoZoomToFit(bool on);
    void ToggledLinearJump(bool on);
    void ToggledPlayerCenterJump(bool on);
    void ToggledJumpThroughWalls(bool on);
    void LoadNextLevel();

    void OnEnable() override;
    // F1 shows or hides the panel as its button does.
    void Update() override;
};

}  // namespace Sparkwell::Debug
