#pragma once
#include "engine/core/Behaviour.h"

namespace Sparkwell::UI {

// Desktop convenience: Enter or Space presses this button while its screen is the top-most one
// (a panel's default waits while a popup is open).
class DefaultButton : public engine::Behaviour {
public:
    void Update() override;
};

}  // namespace Sparkwell::UI
