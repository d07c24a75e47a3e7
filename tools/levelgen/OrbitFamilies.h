#pragma once
#include <cstdint>
#include <optional>

#include "tools/levelgen/Families.h"

namespace levelgen {

// Routes that ride orbiting blocks: the player sits on an orbit, is carried round its pivot, and
// jumps on from where the turn has taken it, to a pad it could not reach from the still block.
std::optional<Families::Made> Swing(uint64_t seed, int number);
// The same with spinners in the orbits: blocks that spin while they orbit, and spinners the ride
// of an orbit leads onto.
std::optional<Families::Made> Gyre(uint64_t seed, int number);

}  // namespace levelgen
