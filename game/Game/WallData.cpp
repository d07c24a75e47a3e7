/*
 * Reads and writes the wall record by handing the whole struct to FieldCodec.
 */
#include "game/Game/WallData.h"

#include "game/Game/GameLevelData.h"
#include "game/Game/LevelFieldCodec.h"

namespace Sparkwell::Game {

void WallData::Read(Data::JsonFieldReader& r) { FieldCodec::Read(r, *this); }

nlohmann::ordered_json WallData::ToJson() const { return FieldCodec::Write(*this); }

}  // namespace Sparkwell::Game
