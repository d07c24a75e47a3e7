/*
 * Steps the jump in fixed ticks: an air tap resets the velocity, gravity and overlapping fields
 * change it, and the new velocity then moves the centre.
 */
#include "tools/levelgen/FieldFlight.h"

#include <cmath>

namespace levelgen {

using engine::Vector2;

std::vector<Vector2> FieldFlight::Fly(Vector2 from, int side, double airTap, int airSide,
                                      const std::vector<Field>& fields, double seconds) {
    double x = from.x, y = from.y, vx = kAcross * side, vy = kUp;
    const int steps = static_cast<int>(std::lround(seconds / kStep));
    // Without an air tap, -1 never equals k - 1. A tap at 0.3 s gives 15, so step 16 is the first
    // to use it.
    const int tapStep = airTap > 0 ? static_cast<int>(std::lround(airTap / kStep)) : -1;
    int lastTap = 1;
    std::vector<Vector2> out{from};
    for (int k = 1; k <= steps; ++k) {
        if (k - 1 == tapStep) vx = kAcross * airSide, vy = kUp, lastTap = k;
        double ax = 0, ay = -(k == lastTap ? kFirstGravity : kGravity), drag = 0;
        for (const Field& f : fields) {
            double dx = x - f.x, dy = y - f.y, d = std::sqrt(dx * dx + dy * dy);
            // Fields that overlap add both their push and their drag.
            if (d >= f.radius + kRadius) continue;
            drag += kDrag;
            if (d > 1e-6) ax += f.power * dx / d, ay += f.power * dy / d;
        }
        // Dividing applies the drag to the new speed: one field gives 1 + 0.02 * 5 = 1.1.
        vx = (vx + kStep * ax) / (1 + kStep * drag);
        vy = (vy + kStep * ay) / (1 + kStep * drag);
        x += kStep * vx;
        y += kStep * vy;
        out.push_back({static_cast<float>(x), static_cast<float>(y)});
    }
    return out;
}

}  // namespace levelgen
