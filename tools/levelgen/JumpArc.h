#pragma once
#include <optional>

#include "engine/core/Math.h"

namespace levelgen {

// The player's flight with the default tuning, measured from traces: a jump leaves at 7.2
// units/s across and 17.46 up under a gravity of 36.4 (a rise of 4.19 over 6.9 across); a tap in
// the air sets the upward speed to 17.46 again. Positions are of the player's centre, which sits
// 0.51 above the surface it stands on.
struct JumpArc {
    static constexpr double kAcross = 7.2, kUp = 17.46, kGravity = 36.4, kSitHeight = 0.51;

    int side = 1;          // +1 right, -1 left
    double airTap = 0;     // seconds after take-off of the second tap; 0 for none
    double carry = 0;      // upward speed of the lift the jump leaves (added at take-off only)
    engine::Vector2 from;  // centre at take-off

    engine::Vector2 At(double t) const;
    double VerticalSpeed(double t) const;
    // When the centre comes down through height y (world), or nothing when the arc stays below.
    std::optional<double> DescendsThrough(double y) const;
};

}  // namespace levelgen
