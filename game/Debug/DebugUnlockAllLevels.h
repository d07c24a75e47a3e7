#pragma once
#include "game/Debug/DebugToggle.h"

namespace Sparkwell::Debug {

// Every level unlocked; an open level grid rebuilds to show it.
class DebugUnlockAllLevels : public DebugToggle {
protected:
    void Click() override;
    std::string Label() const override { return "Unlock all levels"; }
};

}  // namespace Sparkwell::Debug
