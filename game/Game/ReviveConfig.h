#pragma once
#include <string>

#include "engine/core/AppLocal.h"

namespace Sparkwell::Game {

enum class ReviveType : int { LastBlock = 0, ClosestBlock = 1 };

// The App-wide choice of the revive placement rule; an A/B test may set it.
struct ReviveConfig {
    using ReviveType = Game::ReviveType;
    static constexpr const char* kTestKey = "Update3_reviveBugFix_Test";
    static constexpr const char* kGroupLastBlock = "Update3_DefaultA";
    static constexpr const char* kGroupClosestBlock = "Update3_CloseLITB";

    static inline engine::AppLocal<ReviveType> reviveType{ReviveType::ClosestBlock};

    // Any result but the closest-block group (an unknown or empty one too) gives LastBlock.
    static void SetReviveType(const std::string& result) {
        reviveType = result == kGroupClosestBlock ? ReviveType::ClosestBlock : ReviveType::LastBlock;
    }
};

}  // namespace Sparkwell::Game
