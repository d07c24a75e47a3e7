#pragma once
#include "game/Debug/DebugToggle.h"

namespace Sparkwell::Debug {

// Ten more regular charges of every booster.
class DebugAddBoosters : public DebugToggle {
protected:
    void Click() override;
    std::string Label() const override { return "Add 10 boosters"; }
};

}  // namespace Sparkwell::Debug
