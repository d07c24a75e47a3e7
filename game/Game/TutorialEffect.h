#pragma once

namespace Sparkwell::Game {

// Tutorial the player runs after landing on a block. Stored as its integer value.
enum class TutorialEffect : int { None = 0, DoubleJump = 1 };

inline bool IsValidTutorialEffect(int v) {
    return v >= 0 && v <= static_cast<int>(TutorialEffect::DoubleJump);
}

}  // namespace Sparkwell::Game
