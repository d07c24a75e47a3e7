#pragma once
#include "game/Debug/DebugToggle.h"
#include "game/HyperCasual/NativeCampaignConfig.h"

namespace Sparkwell::Debug {

// "Native campaign": the publisher's campaign switch, for this run only.
class DebugToggleNativeCampaign : public DebugToggle {
protected:
    void Click() override {
        HyperCasual::NativeCampaignConfig::isOn = !HyperCasual::NativeCampaignConfig::isOn;
    }
    std::string Label() const override {
        return "Native campaign: " + Bool(HyperCasual::NativeCampaignConfig::isOn);
    }
};

}  // namespace Sparkwell::Debug
