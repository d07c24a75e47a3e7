#pragma once
#include <string>

namespace HyperCasual {

// Whether publisher native campaigns may be shown, and how often on the level-end popup.
struct NativeCampaignConfig {
    static constexpr const char* kTestKey = "NativeCampaginTest";
    static constexpr const char* kGroupOn = "NativeCampaginTest_testON_B";
    static constexpr const char* kGroupDefault = "NativeCampaginTest_defaultA";

    static inline bool defaultValue = true;
    static inline bool isOn = defaultValue;
    // Level-end popup displays from one visible native campaign to the next.
    static inline int displayEveryX = 2;

    static void HandleResponse(const std::string& result) { isOn = result == kGroupOn ? true : defaultValue; }
};

}  // namespace HyperCasual
