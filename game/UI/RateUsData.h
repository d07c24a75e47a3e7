#pragma once
#include <algorithm>
#include <vector>

namespace Sparkwell::UI {

// The level numbers (one-based) at which the player may be asked to rate the game.
struct RateUsData {
    std::vector<int> satisfactionLevels = {5, 25, 55, 85, 105, 135, 165, 195, 225, 255};

    bool IsSatisfactionPoint(int level) const {
        return std::find(satisfactionLevels.begin(), satisfactionLevels.end(), level) !=
               satisfactionLevels.end();
    }
    bool IsFirstStasifactionPoint(int level) const {
        return !satisfactionLevels.empty() && satisfactionLevels.front() == level;
    }
};

}  // namespace Sparkwell::UI
