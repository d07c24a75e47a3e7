#pragma once
#include <optional>
#include <string>

namespace engine {

// What a requested ad does on the desktop, where the ad SDKs are stand-ins (--ads).
enum class SimulatedAdMode {
    Reward,  // shown for its time, then closed; a rewarded video pays out
    Skip,    // shown, then closed without a reward
    NoFill,  // no ad is available
    Fail,    // the ad fails to show
};

inline std::optional<SimulatedAdMode> ParseSimulatedAdMode(const std::string& s) {
    if (s == "reward") return SimulatedAdMode::Reward;
    if (s == "skip") return SimulatedAdMode::Skip;
    if (s == "nofill") return SimulatedAdMode::NoFill;
    if (s == "fail") return SimulatedAdMode::Fail;
    return std::nullopt;
}

inline const char* SimulatedAdModeName(SimulatedAdMode m) {
    switch (m) {
        case SimulatedAdMode::Reward:
            return "reward";
        case SimulatedAdMode::Skip:
            return "skip";
        case SimulatedAdMode::NoFill:
            return "nofill";
        case SimulatedAdMode::Fail:
            return "fail";
    }
    return "reward";
}

}  // namespace engine
