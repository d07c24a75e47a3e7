#pragma once

namespace Sparkwell::Data {

// The player's state of one booster. Mandatory charges force the booster onto the next level
// and are spent first.
struct BoosterInfo {
    int mandatoryCharges = 0;
    int regularCharges = 0;
    bool isUnlocked = false;
};

}  // namespace Sparkwell::Data
