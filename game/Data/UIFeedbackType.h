#pragma once

namespace Sparkwell::Data {

// Kinds of haptic feedback; stored as their integer values.
enum class UIFeedbackType : int {
    None = -1,
    Selection = 0,
    ImpactLight = 1,
    ImpactMedium = 2,
    ImpactHeavy = 3,
    Success = 4,
    Warning = 5,
    Error = 6,
};

inline bool IsValidUIFeedbackType(int v) { return v >= -1 && v <= static_cast<int>(UIFeedbackType::Error); }

}  // namespace Sparkwell::Data
