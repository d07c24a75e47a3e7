/*
 * Clamps a spike strip's range and passes its JSON reading and writing to FieldCodec.
 */
#include "game/Game/SpikeSetup.h"

#include <algorithm>

#include "game/Game/GameLevelData.h"
#include "game/Game/LevelFieldCodec.h"

namespace Sparkwell::Game {

SpikeSetup SpikeSetup::Clamped() const {
    SpikeSetup s = GetCopy();
    // GetCopy drops the spike object, so it is put back here.
    s.spikes = spikes;
    s.minRange = std::clamp(minRange, 0.0f, 1.0f);
    // A range of 0.6 to 0.2 becomes 0.6 to 0.6, which is empty.
    s.maxRange = std::max(std::clamp(maxRange, 0.0f, 1.0f), s.minRange);
    return s;
}

void SpikeSetup::Read(Data::JsonFieldReader& r) { FieldCodec::Read(r, *this); }

nlohmann::ordered_json SpikeSetup::ToJson() const { return FieldCodec::Write(*this); }

}  // namespace Sparkwell::Game
