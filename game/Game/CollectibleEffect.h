/*
 * Numbers the effects a pick-up can carry and maps each number to a fixed name through a switch.
 */
#pragma once
#include <string_view>

namespace Sparkwell::Game {

enum class CollectibleEffect : int {
    None = 0,
    InfiniteJumps = 1,
    HomingJumps = 2,
    LightWave = 3,
    Taser = 4,
    Star = 5
};

// The name log lines and screens print.
inline std::string_view CollectibleEffectName(CollectibleEffect e) {
    switch (e) {
        case CollectibleEffect::None:
            return "None";
        case CollectibleEffect::InfiniteJumps:
            return "InfiniteJumps";
        case CollectibleEffect::HomingJumps:
            return "HomingJumps";
        case CollectibleEffect::LightWave:
            return "LightWave";
        case CollectibleEffect::Taser:
            return "Taser";
        case CollectibleEffect::Star:
            return "Star";
    }
    // Reached when the int behind the enum matches no enumerator, for instance 7 cast to
    // CollectibleEffect.
    return "Unknown";
}

}  // namespace Sparkwell::Game
