#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "tools/levelgen/Families.h"

namespace levelgen {

// The player's flight through force fields, stepped as the physics steps it: 50 steps a second,
// the first step after a tap under plain gravity, then 3.75 times it; inside a field (the player's
// circle overlapping the field's) a constant pull or push on the unit mass and a drag of 5.
// Matches the game's traces to a hundredth of a unit; a tap may land one step off.
class FieldFlight {
public:
    static constexpr double kStep = 0.02, kUp = 17.46, kAcross = 7.2, kFirstGravity = 9.81, kGravity = 36.79,
                            kDrag = 5, kRadius = 0.5, kSit = 0.507;
    struct Field {
        double x, y, radius, power;  // power < 0 pulls towards the centre
    };
    // Centres of the player from take-off, one a step: a jump to `side`, and when `airTap` > 0 a
    // second tap that many seconds in (to `airSide`).
    static std::vector<engine::Vector2> Fly(engine::Vector2 from, int side, double airTap, int airSide,
                                            const std::vector<Field>& fields, double seconds);
};

// Levels of the force-field chapter. A field shows and acts once its block is first landed on,
// so the planner flies every hop through the fields of the pads lit before it.
struct FieldFamilies {
    static std::optional<Families::Made> Well(uint64_t seed, int number);   // attracting pads
    static std::optional<Families::Made> Gust(uint64_t seed, int number);   // repelling pads
    static std::optional<Families::Made> Snare(uint64_t seed, int number);  // fields among spikes
};

}  // namespace levelgen
