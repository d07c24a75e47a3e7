#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace Sparkwell::UI {

// A button whose one click action is the subclass's OnClick: at creation the button's click
// event is replaced by one with that single listener.
class ButtonBase : public engine::Behaviour {
public:
    virtual void OnClick() = 0;
    engine::Button* button();
    void Awake() override;

protected:
    engine::Ref<engine::Button> _button;
};

}  // namespace Sparkwell::UI
