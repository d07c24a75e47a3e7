#pragma once
#include <string_view>

namespace Sparkwell::Game {

// Shape of a block's collider and mesh. Stored as its integer value.
enum class ShapeType : int { Box = 0, Circle = 1, Polygon = 2 };

inline bool IsValidShapeType(int v) { return v >= 0 && v <= static_cast<int>(ShapeType::Polygon); }

// The name log lines and screens print.
inline std::string_view ShapeTypeName(ShapeType s) {
    switch (s) {
        case ShapeType::Box:
            return "Box";
        case ShapeType::Circle:
            return "Circle";
        case ShapeType::Polygon:
            return "Polygon";
    }
    return "Unknown";
}

}  // namespace Sparkwell::Game
