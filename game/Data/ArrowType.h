/*
 * Lists the arrow kinds, single effects and their combinations, and turns a value into its name.
 * The values index the name table directly, so enum and table must keep the same order.
 */
#pragma once
#include <string_view>

namespace Sparkwell::Data {

enum class ArrowType : int {
    Move = 0,
    Rotate = 1,
    Attract = 2,
    Repel = 3,
    MoveRotate = 4,
    MoveAttract = 5,
    MoveRepel = 6,
    RotateAttract = 7,
    RotateRepel = 8,
    MoveRotateAttract = 9,
    MoveRotateRepel = 10
};

inline std::string_view ArrowTypeName(ArrowType t) {
    static constexpr std::string_view names[] = {
        "Move",           "Rotate",    "Attract",       "Repel",       "MoveRotate",
        "MoveAttract",    "MoveRepel", "RotateAttract", "RotateRepel", "MoveRotateAttract",
        "MoveRotateRepel"};
    int i = static_cast<int>(t);
    // Values outside 0 to 10, such as a cast -1 or 11, give "Unknown" without reading the table.
    // The bound has to grow with the enum.
    return i >= 0 && i <= 10 ? names[i] : "Unknown";
}

}  // namespace Sparkwell::Data
