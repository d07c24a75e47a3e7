#pragma once

namespace Sparkwell::Game {

// Tapping hint shown with a block's tutorial text. Stored as its integer value.
enum class TutorialImages : int { None = 0, CenterTap = 1, LeftTap = 2, RightTap = 3 };

inline bool IsValidTutorialImages(int v) { return v >= 0 && v <= static_cast<int>(TutorialImages::RightTap); }

}  // namespace Sparkwell::Game
