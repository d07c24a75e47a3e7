/*
 * Delegates both JSON directions of a revive zone record to FieldCodec, where the stored format is
 * defined.
 */
#include "game/Game/ReviveZoneData.h"

#include "game/Game/GameLevelData.h"
#include "game/Game/LevelFieldCodec.h"

namespace Sparkwell::Game {

void ReviveZoneData::Read(Data::JsonFieldReader& r) { FieldCodec::Read(r, *this); }

nlohmann::ordered_json ReviveZoneData::ToJson() const { return FieldCodec::Write(*this); }

}  // namespace Sparkwell::Game
