#pragma once
#include "game/Debug/DebugToggle.h"
#include "game/HyperCasual/Skins/SkinUnlockToggle.h"

namespace Sparkwell::Debug {

// "Skin Unlock": every skin counts as unlocked while on, for this run only.
class DebugToggleSkinLock : public DebugToggle {
protected:
    void Click() override {
        HyperCasual::Skins::SkinUnlockToggle::IsOn = !HyperCasual::Skins::SkinUnlockToggle::IsOn;
    }
    std::string Label() const override {
        return "Skin Unlock: " + Bool(HyperCasual::Skins::SkinUnlockToggle::IsOn);
    }
};

}  // namespace Sparkwell::Debug
