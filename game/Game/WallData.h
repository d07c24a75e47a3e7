#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "game/Data/Quaternion.h"

namespace Sparkwell::Data {
class JsonFieldReader;
}

namespace Sparkwell::Game {

// The stored record of one wall of a level document.
struct WallData {
    std::optional<std::string> name;
    engine::Vector2 position{};
    Data::Quaternion rotation{};
    engine::Vector2 size{};
    bool disableOnJump = false;

    // The scene object's name: "Wall" when the record has none.
    std::string ObjectName() const { return name && !name->empty() ? *name : std::string("Wall"); }

    void Read(Data::JsonFieldReader& r);
    nlohmann::ordered_json ToJson() const;
};

}  // namespace Sparkwell::Game
