/*
 * Holds two highlight colours and a switch with in-class defaults, which ToJson() writes out and
 * Read() hands to the reader as targets.
 */
#pragma once
#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

namespace Sparkwell::Data {

class JsonFieldReader;

// Level authoring aids.
struct LevelSettings {
    engine::Color safeColor{0, 1, 0, 1};
    engine::Color unsafeColor{1, 0, 0, 1};
    bool drawZonesHighlights = true;

    bool operator==(const LevelSettings&) const = default;

    void Read(JsonFieldReader& r);
    nlohmann::ordered_json ToJson() const;
};

}  // namespace Sparkwell::Data
