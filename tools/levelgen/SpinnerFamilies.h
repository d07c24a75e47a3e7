#pragma once
#include <cstdint>
#include <optional>

#include "tools/levelgen/Families.h"

namespace levelgen {

// Blocks that turn in place once landed on. The player rides one for a planned while and leaps
// from wherever the turn has carried it, so each ride has its own wait in the route ("R~1.00").
std::optional<Families::Made> Whirl(uint64_t seed, int number);
// Longer routes with more spinners, some straight from one spinner to the next.
std::optional<Families::Made> Carousel(uint64_t seed, int number);

}  // namespace levelgen
