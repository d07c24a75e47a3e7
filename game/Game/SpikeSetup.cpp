#include "game/Game/SpikeSetup.h"

#include <algorithm>

#include "game/Data/JsonFieldReader.h"
#include "game/Data/JsonFieldWriter.h"

namespace Sparkwell::Game {

namespace W = Data::JsonFieldWriter;

SpikeSetup SpikeSetup::Clamped() const {
    SpikeSetup s = GetCopy();
    s.spikes = spikes;
    s.minRange = std::clamp(minRange, 0.0f, 1.0f);
    s.maxRange = std::max(std::clamp(maxRange, 0.0f, 1.0f), s.minRange);
    return s;
}

void SpikeSetup::Read(Data::JsonFieldReader& r) {
    r.Bool("useSpikes", useSpikes);
    r.Float("maxRange", maxRange);
    r.Float("minRange", minRange);
}

nlohmann::ordered_json SpikeSetup::ToJson() const {
    return {{"useSpikes", useSpikes}, {"maxRange", W::Float(maxRange)}, {"minRange", W::Float(minRange)}};
}

}  // namespace Sparkwell::Game
