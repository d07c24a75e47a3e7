#pragma once
#include <optional>
#include <vector>

#include "game/HyperCasual/Skins/SkinConfig.h"

namespace HyperCasual::Skins {

// The check that unlocks skins whose conditions have just been met.
class SkinsState {
public:
    static constexpr const char* kHasNewSkinsKey = "has_new_skins";

    // None when no condition moved or none completed; otherwise the skins unlocked now (maybe none).
    static std::optional<std::vector<const SkinConfig*>> CheckConditionsForNewSkins();
    static bool HasNewSkins();
    static void SetHasNewSkins(bool value);
};

}  // namespace HyperCasual::Skins
