#pragma once
#include "engine/core/Behaviour.h"

namespace Sparkwell::UI {

// The shell of the skins panel around its grid.
class UI_Skins : public engine::Behaviour {
public:
    void GoBack();
    void OnEnable() override;
};

}  // namespace Sparkwell::UI
