#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/Game/ReviveZoneMode.h"

namespace Sparkwell::Data {
class JsonFieldReader;
}

namespace Sparkwell::Game {

// The stored record of one revive zone of a level document.
struct ReviveZoneData {
    std::optional<std::string> name;
    // Polygon relative to the zone's origin; empty keeps the zone template's own polygon.
    std::vector<engine::Vector2> positions;
    ReviveZoneMode mode = ReviveZoneMode::SafeZone;
    engine::Vector2 safeSpotPosition{};

    // The scene object's name: "ReviveZone" only when the record has no name at all; an empty
    // name stays empty.
    std::string ObjectName() const { return name ? *name : std::string("ReviveZone"); }

    void Read(Data::JsonFieldReader& r);
    nlohmann::ordered_json ToJson() const;
};

}  // namespace Sparkwell::Game
