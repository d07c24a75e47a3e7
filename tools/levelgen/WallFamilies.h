#pragma once
#include <cstdint>
#include <optional>

#include "tools/levelgen/Families.h"

namespace levelgen {

// Levels of the walls chapter. Their routes are planned by flying the measured jump arcs against
// every pad and wall of the level, so a cling, a wall that is gone once jumped off and a lift's
// carry are part of the plan rather than hoped for.
namespace WallFamilies {
// Pads and walls to cling to: every wall is left away from itself.
std::optional<Families::Made> Ledge(uint64_t seed, int number);
// A climb between two facing walls, out over the lower one.
std::optional<Families::Made> Shaft(uint64_t seed, int number);
// Walls that vanish once jumped off, and a later flight through where one stood.
std::optional<Families::Made> Ghost(uint64_t seed, int number);
// Lifts that carry the player to vanishing walls.
std::optional<Families::Made> GhostLift(uint64_t seed, int number);
}  // namespace WallFamilies

}  // namespace levelgen
