#pragma once
#include <nlohmann/json.hpp>

#include "engine/core/Ref.h"

namespace Sparkwell::Data {
class JsonFieldReader;
}

namespace Sparkwell::Game {

class SpikeController;

// Spike strip on one side of a block. The ranges are fractions 0..1 of the side's usable length.
struct SpikeSetup {
    bool useSpikes = false;
    float maxRange = 1;
    float minRange = 0;
    // The spike object built for this strip; runtime only, never written.
    engine::Ref<SpikeController> spikes;

    // A fresh setup with the stored values and no spike object.
    SpikeSetup GetCopy() const { return SpikeSetup{useSpikes, maxRange, minRange, {}}; }
    // Both fractions clamped to 0..1, and the end raised to the start when it lies before it.
    SpikeSetup Clamped() const;

    void Read(Data::JsonFieldReader& r);
    nlohmann::ordered_json ToJson() const;
};

}  // namespace Sparkwell::Game
