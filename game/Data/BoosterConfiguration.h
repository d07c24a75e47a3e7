#pragma once
#include <string>

#include "game/Data/BoosterType.h"

namespace Sparkwell::Data {

// One booster's content: from which level it is offered, and the texts of its popups.
struct BoosterConfiguration {
    BoosterType boosterType = BoosterType::MagicHat;
    // Zero-based level index, compared with the selected level.
    int BoosterUnlockLevel = 0;
    std::string BoosterName;
    std::string BoosterDescription;
};

}  // namespace Sparkwell::Data
