#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Toggle.h"

namespace Sparkwell::UI {

// A toggle whose one reaction is the subclass's ToggleValue: at creation the toggle's change event
// is replaced by one with that single listener.
class ToggleBase : public engine::Behaviour {
public:
    virtual void ToggleValue(bool on) = 0;
    void Awake() override;

protected:
    engine::Ref<engine::Toggle> _toggle;
};

}  // namespace Sparkwell::UI
