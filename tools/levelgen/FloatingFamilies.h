#pragma once
#include <cstdint>
#include <optional>

#include "tools/levelgen/Families.h"

namespace levelgen {

// Floating (dynamic) pads held a short gap above a block that must be lit: a landing presses the
// pad down onto it, and the pad lights it. The block under the pad is narrower than the pad, so the
// pad is the only way to it, and the pad stops on it, so the drift ends in the same place whatever
// the timing.
std::optional<Families::Made> Press(uint64_t seed, int number);
// Presses that pass through a second floating block on the way down: the pad lights the block it
// meets and that block lights the one under it.
std::optional<Families::Made> Tower(uint64_t seed, int number);
// Longer climbs with several pressed pads, double jumps and optional blocks beside the route.
std::optional<Families::Made> Heave(uint64_t seed, int number);

}  // namespace levelgen
