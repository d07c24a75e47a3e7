#pragma once
#include <string>

#include "engine/core/AppLocal.h"

namespace HyperCasual {

// Whether publisher native campaigns may be shown, and how often on the level-end popup.
struct NativeCampaignConfig {
    static constexpr const char* kTestKey = "NativeCampaginTest";
    static constexpr const char* kGroupOn = "NativeCampaginTest_testON_B";
    static constexpr const char* kGroupDefault = "NativeCampaginTest_defaultA";

    static inline engine::AppLocal<bool> defaultValue{true};
    static inline engine::AppLocal<bool> isOn{true};
    // Level-end popup displays from one visible native campaign to the next.
    static inline engine::AppLocal<int> displayEveryX{2};

    static void HandleResponse(const std::string& result) { isOn = result == kGroupOn ? true : defaultValue; }
};

}  // namespace HyperCasual
