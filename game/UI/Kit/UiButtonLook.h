#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class CanvasGroup;
class RectTransform;
class Selectable;
}  // namespace engine

namespace Sparkwell::UI {

// The kit's pressed and disabled states for a whole button, label and icon included: while held
// it shrinks a little and its face sinks onto its base; while not interactable it fades.
class UiButtonLook : public engine::Behaviour {
public:
    engine::Ref<engine::Selectable> selectable;
    engine::Ref<engine::CanvasGroup> group;
    // The raised face over the button's base, `depth` units above it; may be unset.
    engine::Ref<engine::RectTransform> face;
    float depth = 0;
    float pressedScale;
    float disabledAlpha;

    UiButtonLook();
    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    void Apply();
};

}  // namespace Sparkwell::UI
