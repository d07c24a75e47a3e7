#include "tools/levelgen/JumpArc.h"

#include <cmath>

namespace levelgen {

engine::Vector2 JumpArc::At(double t) const {
    auto rise = [](double s, double up) { return up * s - 0.5 * kGravity * s * s; };
    double y =
        airTap > 0 && t > airTap ? rise(airTap, kUp + carry) + rise(t - airTap, kUp) : rise(t, kUp + carry);
    return {static_cast<float>(from.x + side * kAcross * t), static_cast<float>(from.y + y)};
}

double JumpArc::VerticalSpeed(double t) const {
    if (airTap > 0 && t > airTap) return kUp - kGravity * (t - airTap);
    return kUp + carry - kGravity * t;
}

std::optional<double> JumpArc::DescendsThrough(double y) const {
    // Last branch: from the air tap (or take-off) on, y(s) = y0 + kUp s - g s²/2.
    double t0 = airTap > 0 ? airTap : 0;
    double y0 = At(t0).y;
    double up = airTap > 0 ? kUp : kUp + carry;
    double a = 0.5 * kGravity, b = -up, c = y - y0;  // a s² + b s + c = 0
    double disc = b * b - 4 * a * c;
    if (disc < 0) return std::nullopt;
    double s = (-b + std::sqrt(disc)) / (2 * a);  // the later root: on the way down
    if (s <= 0) return std::nullopt;
    return t0 + s;
}

}  // namespace levelgen
