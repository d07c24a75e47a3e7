#include "tools/levelgen/OrbitFamilies.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tools/levelgen/FamilyKit.h"
#include "tools/levelgen/JumpArc.h"
#include "tools/levelgen/OrbitPlan.h"
#include "tools/levelgen/RoutePlan.h"

namespace levelgen {

// Named rather than anonymous: no clash with other families' helpers in a unity build.
namespace orbitplan {

struct OrbHop {
    JumpArc arc;
    double flight;
};

struct OrbSpec {
    int stagesLo = 1, stagesHi = 2;
    double pPlain = 0.3;       // a plain hop between two stages
    double pSpinOrbit = 0;     // an orbit that also spins
    double pSpinnerAfter = 0;  // a spinner the ride of an orbit leads onto
    std::vector<double> waits = {1.0, 1.5};
};

struct OrbPlan {
    std::vector<OrbNode> nodes;
    std::vector<OrbHop> hops;  // hops[i] leaves nodes[i] for nodes[i + 1]
    std::vector<engine::Vector2> flown;
    std::vector<OrbNode> extra;  // optional pads, still

    // Whether a point the player passes while leaving node `from` (t seconds after the take-off,
    // or riding it when `riding`) is clear: turning blocks touched before sweep their whole disc,
    // the block being left is where its turn has taken it, the others are still.
    bool PointIsClear(engine::Vector2 p, double t, double flight, int from, int to,
                      bool riding = false) const {
        for (int j = 0; j < static_cast<int>(nodes.size()); ++j) {
            const OrbNode& n = nodes[j];
            if (j == to && t > flight - 0.12) continue;
            if (j == from) {
                if (riding) continue;
                if (n.turns()) {
                    if (t > 0.03 && n.DistanceAt(p, n.wait + t) < 0.45) return false;
                } else if (t > 0.2 && n.DistanceAt(p, 0) < 0.6) {
                    return false;
                }
                continue;
            }
            if (j < from && n.turns()) {
                if (OrbDistance(p, n.centre) < n.Sweep() + 0.6) return false;
            } else if (n.DistanceAt(p, 0) < 0.6) {
                return false;
            }
        }
        for (const OrbNode& e : extra)
            if (e.DistanceAt(p, 0) < 0.6) return false;
        return true;
    }
    bool FlightIsClear(const JumpArc& arc, double flight, int from, int to) const {
        for (double t = 0; t < flight + 0.01; t += 0.02)
            if (!PointIsClear(arc.At(t), t, flight, from, to)) return false;
        return true;
    }
    bool RideIsClear(int at) const {
        const OrbNode& n = nodes[at];
        for (double t = 0; t <= n.wait + 0.3; t += 0.05)
            if (!PointIsClear(n.SitAt(t), t, 1, at, -1, true)) return false;
        return true;
    }
    // Whether a block can stand here for good (or turn here, sweeping `sweep` about `centre`):
    // clear of the other blocks, of the discs the turning ones sweep, and of the flights so far.
    bool IsClear(const OrbNode& b) const {
        auto apart = [](const OrbNode& a, const OrbNode& o) {
            if (a.turns() && o.turns()) return OrbDistance(a.centre, o.centre) > a.Sweep() + o.Sweep() + 0.2;
            if (a.turns()) return DistanceToBox(o.rect(), a.centre) > a.Sweep() + 0.4;
            if (o.turns()) return DistanceToBox(a.rect(), o.centre) > o.Sweep() + 0.4;
            return !a.rect().Overlaps(o.rect(), 0.8);
        };
        for (const OrbNode& n : nodes)
            if (!apart(b, n)) return false;
        for (const OrbNode& e : extra)
            if (!apart(b, e)) return false;
        // (The flights so far were flown before this block turns.)
        for (const auto& s : flown)
            if (b.rect().Contains(s, 0.55)) return false;
        return true;
    }
};

bool InsideLevel(const OrbNode& n) {
    if (n.cx - n.w / 2 < -9.5 || n.cx + n.w / 2 > 9.5 || n.top() > 31) return false;
    if (n.turns() && (n.centre.x - n.Sweep() < -11.5 || n.centre.x + n.Sweep() > 11.5)) return false;
    return true;
}

// Whether any jump from `from` (either side, with or without an air tap) comes down on `to`.
bool Reaches(engine::Vector2 from, const OrbNode& to) {
    for (int side : {-1, 1})
        for (double air : {0.0, 0.25, 0.3, 0.35, 0.4, 0.45, 0.5, 0.55, 0.6, 0.65, 0.7}) {
            JumpArc a;
            a.side = side, a.airTap = air, a.from = from;
            auto t = a.DescendsThrough(to.top() + JumpArc::kSitHeight);
            if (t && std::abs(a.At(*t).x - to.cx) < to.w / 2 + 0.4) return true;
        }
    return false;
}

std::optional<OrbHop> HopOnto(const engine::Vector2 from, int side, double air, double top) {
    JumpArc arc;
    arc.side = side, arc.airTap = air, arc.from = from;
    auto t = arc.DescendsThrough(top + JumpArc::kSitHeight);
    if (!t || *t < 0.45 || (air > 0 && *t < air + 0.3)) return std::nullopt;
    return OrbHop{arc, *t};
}

int SideTowardsMiddle(Rng& rng, double x) {
    if (x > 3) return rng.Chance(0.8) ? -1 : 1;
    if (x < -3) return rng.Chance(0.8) ? 1 : -1;
    return rng.Chance(0.5) ? 1 : -1;
}

void Push(OrbPlan& plan, const OrbHop& hop, OrbNode node) {
    for (double t = 0; t < hop.flight; t += 0.02) plan.flown.push_back(hop.arc.At(t));
    plan.hops.push_back(hop);
    plan.nodes.push_back(node);
}

// A still pad one plain hop on from the last node.
bool PlainHop(Rng& rng, OrbPlan& plan) {
    const int from = static_cast<int>(plan.nodes.size()) - 1;
    for (int tries = 0; tries < 100; ++tries) {
        int side = SideTowardsMiddle(rng, plan.nodes[from].TakeOff().x);
        double top = plan.nodes[from].top() + rng.Uniform(-1, 2.5);
        auto hop = HopOnto(plan.nodes[from].TakeOff(), side, 0, top);
        if (!hop) continue;
        OrbNode b;
        b.w = rng.Uniform(3.2, 4.2);
        b.landX = hop->arc.At(hop->flight).x;
        b.cx = b.landX + rng.Uniform(-0.4, 0.4), b.cy = top - 0.5;
        if (!InsideLevel(b) || !plan.IsClear(b)) continue;
        if (!plan.FlightIsClear(hop->arc, hop->flight, from, from + 1)) continue;
        Push(plan, *hop, b);
        return true;
    }
    return false;
}

// (The ratio of a spin-orbit is drawn only for that kind.)
void SetTurn(OrbNode& n, OrbNode::Kind kind, engine::Vector2 centre, double rate, Rng& rng) {
    double k = 1;
    if (kind == OrbNode::Kind::SpinOrbit) k = rng.Chance(0.5) ? rng.Uniform(1.5, 2) : rng.Uniform(0.55, 0.7);
    SetTurn(n, kind, centre, rate, k);
}

// One stage: a hop onto a turning block, a ride, and a jump from where the ride has taken the
// player to a still pad (or a spinner) that no jump reaches from the blocks before it.
bool Stage(Rng& rng, OrbPlan& plan, const OrbSpec& spec, bool spinOrbit, bool spinnerAfter) {
    const int from = static_cast<int>(plan.nodes.size()) - 1;
    const OrbNode start = plan.nodes[from];
    for (int tries = 0; tries < 500; ++tries) {
        // Later stages go on the way the route was going, away from the flight in and the orbit before.
        int side = SideTowardsMiddle(rng, start.TakeOff().x);
        if (from > 0 && std::abs(start.TakeOff().x) < 5 && rng.Chance(0.85)) side = plan.hops.back().arc.side;
        double top = start.top() + (from > 0 ? rng.Uniform(0, 2) : rng.Uniform(-1.5, 1.5));
        auto in = HopOnto(start.TakeOff(), side, 0, top);
        if (!in) continue;
        OrbNode o;
        o.w = rng.Uniform(3, 3.6);
        o.landX = in->arc.At(in->flight).x;
        o.cx = o.landX + rng.Uniform(-0.45, 0.45), o.cy = top - 0.5;
        // A pivot above the block: the ride swings the player up either way.
        // A pivot above the block and away from where the player came from, so that the disc the
        // orbit sweeps stays clear of that pad.
        double r = rng.Uniform(2, 3.6),
               phi = (side > 0 ? rng.Uniform(20, 85) : rng.Uniform(95, 160)) * kOrbDeg;
        engine::Vector2 centre = OrbPoint(o.cx + r * std::cos(phi), o.cy + r * std::sin(phi));
        double speed = rng.Uniform(25, 55);
        o.wait = spec.waits[rng.Int(0, static_cast<int>(spec.waits.size()) - 1)];
        if (speed * o.wait < 30 || speed * o.wait > 60) continue;
        double rate = rng.Chance(0.5) ? speed : -speed;
        SetTurn(o, spinOrbit ? OrbNode::Kind::SpinOrbit : OrbNode::Kind::Orbit, centre, rate, rng);
        if (o.SitAt(o.wait).y - o.Sit().y < 1.8) SetTurn(o, o.kind, centre, -rate, rng);
        if (o.SitAt(o.wait).y - o.Sit().y < 1.8) continue;
        if (std::hypot(o.pivot.x, o.pivot.y) < 1.6 || std::hypot(o.pivot.x, o.pivot.y) > 7) continue;
        if (!InsideLevel(o) || !plan.IsClear(o)) continue;
        if (!plan.FlightIsClear(in->arc, in->flight, from, from + 1)) continue;
        OrbPlan withO = plan;
        Push(withO, *in, o);
        if (!withO.RideIsClear(from + 1)) continue;
        // Off the ride either way while the block leans a little; leaning more, towards its lower end.
        engine::Vector2 t = o.TakeOff();
        double lean = -std::sin(o.rate * o.wait * kOrbDeg);
        for (int k = 0; k < 12; ++k) {
            int out = std::abs(lean) > 0.9 ? (lean > 0 ? 1 : -1) : SideTowardsMiddle(rng, t.x * 3);
            // Onto a spinner a double jump lands too far apart for a tap a little early or late.
            double air = rng.Chance(0.6) && !spinnerAfter ? 0.5 : 0;
            double rise = air > 0 ? rng.Uniform(3.5, 6.5) : rng.Uniform(0.5, 3);
            double bTop = t.y - JumpArc::kSitHeight + rise;
            auto next = HopOnto(t, out, air, bTop);
            if (!next) continue;
            OrbNode b;
            b.landX = next->arc.At(next->flight).x;
            if (spinnerAfter) {
                b.w = rng.Uniform(4, 5);
                // Landed on near one end, the spin lifts that end.
                b.cx = b.landX + (rng.Chance(0.5) ? 1 : -1) * rng.Uniform(0.8, 1.4), b.cy = bTop - 0.5;
                double spin = rng.Uniform(40, 70) * (b.landX > b.cx ? 1 : -1);
                SetTurn(b, OrbNode::Kind::Spin, OrbPoint(b.cx, b.cy), spin, rng);
                b.wait = 0.6;
            } else {
                b.w = rng.Uniform(3.2, 4.2);
                b.cx = b.landX + rng.Uniform(-0.4, 0.4), b.cy = bTop - 0.5;
            }
            if (!InsideLevel(b) || !withO.IsClear(b)) continue;
            // The ride is the only way there.
            bool reachable = false;
            for (const OrbNode& n : withO.nodes) reachable = reachable || Reaches(n.Sit(), b);
            if (reachable) continue;
            if (!withO.FlightIsClear(next->arc, next->flight, from + 1, from + 2)) continue;
            OrbPlan withB = withO;
            Push(withB, *next, b);
            if (b.turns()) {
                if (!withB.RideIsClear(from + 2)) continue;
                // And on to a still pad from the spinner.
                OrbPlan after = withB;
                if (!PlainHop(rng, after)) continue;
                withB = after;
            }
            plan = withB;
            return true;
        }
    }
    return false;
}

// The star off the fastest route: above a side trip from a still pad to an optional pad level
// with it, and back to where the player sat.
bool SideTrip(Rng& rng, OrbPlan& plan, int& tripFrom, int& tripSide) {
    std::vector<int> order;
    for (int i = 0; i + 1 < static_cast<int>(plan.nodes.size()); ++i)
        if (!plan.nodes[i].turns()) order.push_back(i);
    Shuffle(rng, order);
    for (int i : order) {
        const OrbNode& p = plan.nodes[i];
        const int first = rng.Chance(0.5) ? 1 : -1;
        for (int side : {first, -first}) {
            auto out = HopOnto(p.Sit(), side, 0, p.top());
            if (!out) continue;
            OrbNode pad;
            pad.w = 2.6, pad.landX = out->arc.At(out->flight).x, pad.cx = pad.landX, pad.cy = p.cy;
            pad.optional = true;
            if (!InsideLevel(pad) || !plan.IsClear(pad)) continue;
            auto back = HopOnto(pad.Sit(), -side, 0, p.top());
            if (!back || std::abs(back->arc.At(back->flight).x - p.landX) > 0.3) continue;
            // The trip is made from node i: the turning blocks before it sweep their discs.
            auto clearOf = [&](engine::Vector2 q, bool nearEnds) {
                for (int j = 0; j < static_cast<int>(plan.nodes.size()); ++j) {
                    const OrbNode& n = plan.nodes[j];
                    if (j == i && nearEnds) continue;
                    if (j < i && n.turns() ? OrbDistance(q, n.centre) < n.Sweep() + 0.6
                                           : n.DistanceAt(q, 0) < 0.6)
                        return false;
                }
                for (const OrbNode& e : plan.extra)
                    if (e.DistanceAt(q, 0) < 0.6) return false;
                return nearEnds || pad.DistanceAt(q, 0) >= 0.6;
            };
            bool clear = true;
            for (double t = 0; t < out->flight && clear; t += 0.02)
                clear = clearOf(out->arc.At(t), t < 0.2 || t > out->flight - 0.12);
            for (double t = 0; t < back->flight && clear; t += 0.02)
                clear = clearOf(back->arc.At(t), t < 0.2 || t > back->flight - 0.12);
            if (!clear) continue;
            plan.extra.push_back(pad);
            tripFrom = i, tripSide = side;
            return true;
        }
    }
    return false;
}

std::optional<Families::Made> BuildOrbitLevel(uint64_t seed, int number, const OrbSpec& spec,
                                              bool combination) {
    // Neighbouring seeds of Rng run the same stream one step apart; mixed first, they do not.
    uint64_t z = seed + 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    Rng rng(z ^ (z >> 31));
    OrbPlan plan;
    OrbNode start;
    start.w = rng.Uniform(3.6, 4.4), start.cx = rng.Uniform(-5, 5), start.cy = -0.5, start.landX = start.cx;
    plan.nodes.push_back(start);
    for (double y = start.top() + 0.5; y < start.top() + 4; y += 0.25)
        plan.flown.push_back(OrbPoint(start.cx, y));

    const int stages = rng.Int(spec.stagesLo, spec.stagesHi);
    // The stages are laid out afresh a few times before the seed is given up.
    const OrbPlan empty = plan;
    int tripFrom = -1, tripSide = 0;
    bool laid = false;
    for (int attempt = 0; attempt < 30 && !laid; ++attempt) {
        plan = empty;
        laid = true;
        int spun = 0;
        for (int k = 0; k < stages && laid; ++k) {
            if (k > 0 && rng.Chance(spec.pPlain) && !PlainHop(rng, plan)) laid = false;
            bool spinOrbit = rng.Chance(spec.pSpinOrbit),
                 spinnerAfter = !spinOrbit && rng.Chance(spec.pSpinnerAfter);
            if (combination && k == stages - 1 && !spun && !spinOrbit && !spinnerAfter) {
                spinOrbit = rng.Chance(0.5);
                spinnerAfter = !spinOrbit;
            }
            if (laid && !Stage(rng, plan, spec, spinOrbit, spinnerAfter)) laid = false;
            spun += spinOrbit || spinnerAfter;
        }
        if (laid && rng.Chance(0.4) && !PlainHop(rng, plan)) laid = false;
        if (laid && !SideTrip(rng, plan, tripFrom, tripSide)) laid = false;
    }
    if (!laid) return std::nullopt;

    Families::Made m{LevelBuilder(number), {}, {}};
    LevelBuilder& l = m.level;
    l.Player(CentF(start.cx), CentF(start.top() + 3.5));
    int color = -1;
    for (const OrbNode& n : plan.nodes) {
        color = NextColor(rng, color);
        auto& b = l.Box(CentF(n.cx), CentF(n.cy), CentF(n.w), CentF(n.h), color);
        if (n.kind == OrbNode::Kind::Orbit || n.kind == OrbNode::Kind::SpinOrbit)
            Set::Orbit(b, {CentF(n.pivot.x), CentF(n.pivot.y)}, CentF(n.orbitRate));
        if (n.kind == OrbNode::Kind::Spin || n.kind == OrbNode::Kind::SpinOrbit)
            Set::Spin(b, CentF(n.spinRate));
    }
    for (const OrbNode& e : plan.extra)
        l.Box(CentF(e.cx), CentF(e.cy), CentF(e.w), 1, rng.Int(0, 4)).mustBeListToWin = false;

    // Two stars on the route where any timing of the taps passes them: part-way round the first
    // ride, and round the last one or at the top of a flight from a still pad (from a ride the
    // flight moves with the tap).
    int firstTurn = -1, lastTurn = -1;
    for (int i = 0; i < static_cast<int>(plan.nodes.size()); ++i)
        if (plan.nodes[i].turns()) {
            if (firstTurn < 0) firstTurn = i;
            lastTurn = i;
        }
    engine::Vector2 s1 = plan.nodes[firstTurn].SitAt(plan.nodes[firstTurn].wait * 0.45);
    engine::Vector2 s2 = plan.nodes[lastTurn].SitAt(plan.nodes[lastTurn].wait * 0.45);
    if (lastTurn == firstTurn) {
        const OrbHop& in = plan.hops[firstTurn - 1];
        s2 = in.arc.At(std::min(in.flight * 0.5, JumpArc::kUp / JumpArc::kGravity));
    }
    l.Star(CentF(s1.x), CentF(s1.y));
    l.Star(CentF(s2.x), CentF(s2.y));
    JumpArc tripArc;
    tripArc.side = tripSide, tripArc.from = plan.nodes[tripFrom].Sit();
    engine::Vector2 s3 = tripArc.At(JumpArc::kUp / JumpArc::kGravity);
    l.Star(CentF(s3.x), CentF(s3.y));

    std::vector<std::string> jumps;
    for (size_t i = 0; i < plan.hops.size(); ++i) {
        const OrbNode& n = plan.nodes[i];
        jumps.push_back(JumpText(plan.hops[i].arc.side, plan.hops[i].arc.airTap, n.turns() ? n.wait : 0));
    }
    SetRoutes(m, jumps, tripFrom, JumpText(tripSide) + "," + JumpText(-tripSide));
    return m;
}

}  // namespace orbitplan

std::optional<Families::Made> Swing(uint64_t seed, int number) {
    orbitplan::OrbSpec spec;
    spec.stagesLo = 1, spec.stagesHi = 3;
    return orbitplan::BuildOrbitLevel(seed, number, spec, false);
}

std::optional<Families::Made> Gyre(uint64_t seed, int number) {
    orbitplan::OrbSpec spec;
    spec.stagesLo = 1, spec.stagesHi = 2;
    spec.pSpinOrbit = 0.35, spec.pSpinnerAfter = 0.35;
    return orbitplan::BuildOrbitLevel(seed, number, spec, true);
}

}  // namespace levelgen
