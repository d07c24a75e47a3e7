#pragma once

namespace Sparkwell::Game {

// Shape of a block's collider and mesh. Stored as its integer value.
enum class ShapeType : int { Box = 0, Circle = 1, Polygon = 2 };

inline bool IsValidShapeType(int v) { return v >= 0 && v <= static_cast<int>(ShapeType::Polygon); }

}  // namespace Sparkwell::Game
