#pragma once

namespace Sparkwell::Game {

enum class ReviveType : int { LastBlock = 0, ClosestBlock = 1 };

// Process-wide choice of the revive placement rule.
struct ReviveConfig {
    static inline ReviveType reviveType = ReviveType::ClosestBlock;
};

}  // namespace Sparkwell::Game
