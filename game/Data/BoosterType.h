/*
 * Turns booster types into names and back; parsing compares against the output of ToString, so
 * both directions share one set of names.
 */
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace Sparkwell::Data {

// The one-level power-ups. Stored by name where they key a map.
enum class BoosterType : int { MagicHat = 0, SpringShoes = 1, MetalBoots = 2 };

// ParseBoosterType searches just this list, so a type missing here would not parse.
inline constexpr BoosterType kAllBoosterTypes[] = {BoosterType::MagicHat, BoosterType::SpringShoes,
                                                   BoosterType::MetalBoots};

inline std::string ToString(BoosterType t) {
    switch (t) {
        case BoosterType::MagicHat:
            return "MagicHat";
        case BoosterType::SpringShoes:
            return "SpringShoes";
        case BoosterType::MetalBoots:
            return "MetalBoots";
    }
    // Reached for a value outside the enumerators: 7 becomes "7", which ParseBoosterType does not
    // read back.
    return std::to_string(static_cast<int>(t));
}

inline std::optional<BoosterType> ParseBoosterType(std::string_view name) {
    for (BoosterType t : kAllBoosterTypes)
        if (ToString(t) == name) return t;
    return std::nullopt;
}

}  // namespace Sparkwell::Data
