#include "game/Game/WallData.h"

#include "game/Data/JsonFieldReader.h"
#include "game/Data/JsonFieldWriter.h"

namespace Sparkwell::Game {

namespace W = Data::JsonFieldWriter;

void WallData::Read(Data::JsonFieldReader& r) {
    r.String("name", name);
    r.Vector2("position", position);
    r.Quaternion("rotation", rotation);
    r.Vector2("size", size);
    r.Bool("disableOnJump", disableOnJump);
}

nlohmann::ordered_json WallData::ToJson() const {
    nlohmann::ordered_json j;
    j["name"] = W::String(name);
    j["position"] = W::Vector2(position);
    j["rotation"] = W::Quaternion(rotation);
    j["size"] = W::Vector2(size);
    j["disableOnJump"] = disableOnJump;
    return j;
}

}  // namespace Sparkwell::Game
