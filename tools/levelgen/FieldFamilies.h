#pragma once
#include <cstdint>
#include <optional>

#include "tools/levelgen/Families.h"

namespace levelgen {

// Levels of the force-field chapter. A field shows and acts once its block is first landed on,
// so the planner flies every hop through the fields of the pads lit before it.
struct FieldFamilies {
    static std::optional<Families::Made> Well(uint64_t seed, int number);   // attracting pads
    static std::optional<Families::Made> Gust(uint64_t seed, int number);   // repelling pads
    static std::optional<Families::Made> Snare(uint64_t seed, int number);  // fields among spikes
};

}  // namespace levelgen
