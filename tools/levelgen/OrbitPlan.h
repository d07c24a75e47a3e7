#pragma once
#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"
#include "tools/levelgen/JumpArc.h"
#include "tools/levelgen/RoutePlan.h"

// The model the orbit families plan with: a player who sits on a turning block is carried round
// with it, rigidly, and jumps off on the plain arc from wherever the turn has taken it.
namespace levelgen::orbitplan {

constexpr double kOrbDeg = 3.14159265358979323846 / 180;

inline engine::Vector2 OrbPoint(double x, double y) { return {static_cast<float>(x), static_cast<float>(y)}; }

inline engine::Vector2 TurnedAbout(engine::Vector2 p, engine::Vector2 c, double degrees) {
    double a = degrees * kOrbDeg, x = p.x - c.x, y = p.y - c.y;
    return OrbPoint(c.x + x * std::cos(a) - y * std::sin(a), c.y + x * std::sin(a) + y * std::cos(a));
}

inline double OrbDistance(engine::Vector2 a, engine::Vector2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

inline double DistanceToBox(const Rect& r, engine::Vector2 p) {
    return std::hypot(std::max(0.0, std::abs(p.x - r.cx) - r.hx), std::max(0.0, std::abs(p.y - r.cy) - r.hy));
}

// A block of the route: still, or turning as a whole about `centre` from its first touch. An
// orbit turns about its pivot; a spinner about its own centre; a block that spins while it orbits
// carries its pivot round with the spin, so it turns about a point on the way to the pivot, at the
// sum of both speeds.
struct OrbNode {
    enum class Kind { Still, Orbit, Spin, SpinOrbit };
    double cx, cy, w, h = 1;
    double landX;  // where the player comes down on its top
    Kind kind = Kind::Still;
    engine::Vector2 centre{};
    double rate = 0;  // degrees per second, counter-clockwise
    // As written to the level: the orbit's pivot (block coordinates) and speed, and the spin.
    engine::Vector2 pivot{};
    double orbitRate = 0, spinRate = 0;
    double wait = 0.6;  // how long the player sits before the next jump
    bool optional = false;

    bool turns() const { return kind != Kind::Still; }
    double top() const { return cy + h / 2; }
    Rect rect() const { return {cx, cy, w / 2, h / 2}; }
    engine::Vector2 Sit() const { return OrbPoint(landX, top() + JumpArc::kSitHeight); }
    // The player's centre `t` seconds after it landed: it rides the turn.
    engine::Vector2 SitAt(double t) const { return turns() ? TurnedAbout(Sit(), centre, rate * t) : Sit(); }
    engine::Vector2 TakeOff() const { return SitAt(wait); }
    // How far the block reaches from the centre of its turn.
    double Sweep() const {
        double far = 0;
        for (double sx : {-1.0, 1.0})
            for (double sy : {-1.0, 1.0})
                far = std::max(far, OrbDistance(OrbPoint(cx + sx * w / 2, cy + sy * h / 2), centre));
        return far;
    }
    // Distance from a point to the block `t` seconds after it was first touched.
    double DistanceAt(engine::Vector2 p, double t) const {
        double a = turns() ? rate * t : 0;
        engine::Vector2 c = turns() ? TurnedAbout(OrbPoint(cx, cy), centre, a) : OrbPoint(cx, cy);
        double r = -a * kOrbDeg, x = p.x - c.x, y = p.y - c.y;
        double qx = x * std::cos(r) - y * std::sin(r), qy = x * std::sin(r) + y * std::cos(r);
        return std::hypot(std::max(0.0, std::abs(qx) - w / 2), std::max(0.0, std::abs(qy) - h / 2));
    }
};

// Makes `n` turn about `centre` at `rate` as the kind says, with what the level file needs; a
// block that spins while it orbits gets k × `rate` of orbit (k > 1 or < 1) and the rest as spin.
inline void SetTurn(OrbNode& n, OrbNode::Kind kind, engine::Vector2 centre, double rate, double k) {
    n.kind = kind, n.centre = centre, n.rate = rate;
    if (kind == OrbNode::Kind::Orbit) {
        n.orbitRate = rate;
        n.pivot = OrbPoint(centre.x - n.cx, centre.y - n.cy);
    } else if (kind == OrbNode::Kind::Spin) {
        n.spinRate = rate;
    } else if (kind == OrbNode::Kind::SpinOrbit) {
        // The orbit alone turns faster or slower than the whole; the spin makes up the rest, and the
        // pivot sits further out or nearer in by the same ratio (the turn's centre = block +
        // orbit / whole × (pivot − block)).
        n.orbitRate = rate * k;
        n.spinRate = rate - n.orbitRate;
        n.pivot = OrbPoint((centre.x - n.cx) / k, (centre.y - n.cy) / k);
    }
}

}  // namespace levelgen::orbitplan
