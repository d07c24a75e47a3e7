#include "game/Game/ReviveZoneData.h"

#include "game/Data/JsonFieldReader.h"
#include "game/Data/JsonFieldWriter.h"

namespace Sparkwell::Game {

namespace W = Data::JsonFieldWriter;

void ReviveZoneData::Read(Data::JsonFieldReader& r) {
    r.String("name", name);
    r.Vector2List("positions", positions);
    r.Enum("mode", mode, IsValidReviveZoneMode, "ReviveZone.Mode");
    r.Vector2("safeSpotPosition", safeSpotPosition);
}

nlohmann::ordered_json ReviveZoneData::ToJson() const {
    nlohmann::ordered_json j;
    j["name"] = W::String(name);
    j["positions"] = W::Vector2List(positions);
    j["mode"] = static_cast<int>(mode);
    j["safeSpotPosition"] = W::Vector2(safeSpotPosition);
    return j;
}

}  // namespace Sparkwell::Game
