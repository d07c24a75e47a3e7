#pragma once

namespace engine {

// Where the text's anchor point lies on the text block, and how its lines are aligned.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// 0 left, 1 centre, 2 right.
inline int HorizontalIndex(TextAnchor a) { return static_cast<int>(a) % 3; }
// 0 upper, 1 middle, 2 lower.
inline int VerticalIndex(TextAnchor a) { return static_cast<int>(a) / 3; }

}  // namespace engine
