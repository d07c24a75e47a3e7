#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEventData.h"

namespace Sparkwell::UI {

// Plays a click sound on every pointer click of an interactable button.
class ButtonClick : public engine::Behaviour, public engine::IPointerClickHandler {
public:
    std::string clipName;
    std::string defaultClip = "MenuClick";

    void OnPointerClick(engine::PointerEventData& e) override;

private:
    engine::Ref<engine::Button> _button;
    bool _looked = false;
};

}  // namespace Sparkwell::UI
