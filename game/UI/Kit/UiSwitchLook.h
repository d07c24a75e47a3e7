#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class RectTransform;
class Sprite;
class Toggle;
}  // namespace engine

namespace Sparkwell::UI {

// The look of a kit toggle: the knob slides to the right and the track lights while on; the row's
// icon shows its "on" or "off" picture.
class UiSwitchLook : public engine::Behaviour {
public:
    engine::Ref<engine::Toggle> toggle;
    engine::Ref<engine::Image> track;
    engine::Ref<engine::RectTransform> knob;
    engine::Ref<engine::Image> icon;
    std::shared_ptr<engine::Sprite> onIcon, offIcon;
    engine::Color onColor, offColor;
    float travel = 0;  // knob offset from the centre at either end

    void Awake() override;
    void LateUpdate() override;
    void Apply();
};

}  // namespace Sparkwell::UI
