/*
 * Turns enumeration values into fixed text through switches without a default branch, so a
 * compiler that warns about unhandled enumerators can point out a missing name.
 */
#pragma once
#include <string_view>

#include "game/Game/CollectibleEffect.h"
#include "game/Game/ShapeType.h"

namespace Sparkwell::Game {

// Names of enumeration values as log lines and screens print them.
inline std::string_view ShapeTypeName(ShapeType s) {
    switch (s) {
        case ShapeType::Box: return "Box";
        case ShapeType::Circle: return "Circle";
        case ShapeType::Polygon: return "Polygon";
    }
    // Values outside the enumeration, such as a bad number cast to ShapeType, end up here.
    return "Unknown";
}

inline std::string_view CollectibleEffectName(CollectibleEffect e) {
    switch (e) {
        case CollectibleEffect::None: return "None";
        case CollectibleEffect::InfiniteJumps: return "InfiniteJumps";
        case CollectibleEffect::HomingJumps: return "HomingJumps";
        case CollectibleEffect::LightWave: return "LightWave";
        case CollectibleEffect::Taser: return "Taser";
        case CollectibleEffect::Star: return "Star";
    }
    return "Unknown";
}

}  // namespace Sparkwell::Game
