#pragma once
#include <vector>

#include "engine/core/Math.h"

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

}  // namespace levelgen
