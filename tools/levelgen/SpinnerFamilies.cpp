#include "tools/levelgen/SpinnerFamilies.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tools/levelgen/FamilyKit.h"

namespace levelgen {

namespace {

constexpr double kDegrees = 3.14159265358979323846 / 180;

// A block of the route: a still pad, or a spinner that turns from the moment it is landed on.
struct SpinNode {
    double cx, cy, w, h;  // centre and size, as written to the level
    double landX;         // where the player comes down on its top
    double omega = 0;     // degrees per second (counter-clockwise) once touched; 0 when still
    double wait = 0.6;    // how long the player sits before the next jump
    double spread = 0;    // how far the landing moves with a tap a little early or late
    double top() const { return cy + h / 2; }
    bool spins() const { return omega != 0; }
    double reach() const { return std::hypot(w / 2, h / 2); }
    // The player's centre `t` seconds after it landed (it rides the block round).
    engine::Vector2 SitAt(double t) const {
        double dx = landX - cx, dy = h / 2 + JumpArc::kSitHeight, a = omega * t * kDegrees;
        return {static_cast<float>(cx + dx * std::cos(a) - dy * std::sin(a)),
                static_cast<float>(cy + dx * std::sin(a) + dy * std::cos(a))};
    }
    engine::Vector2 TakeOff() const {
        return spins() ? SitAt(wait)
                       : engine::Vector2{static_cast<float>(landX),
                                         static_cast<float>(top() + JumpArc::kSitHeight)};
    }
    // Distance from a point to the block turned by `degrees`.
    double DistanceAt(engine::Vector2 p, double degrees) const {
        double a = -degrees * kDegrees, x = p.x - cx, y = p.y - cy;
        double qx = x * std::cos(a) - y * std::sin(a), qy = x * std::sin(a) + y * std::cos(a);
        return std::hypot(std::max(0.0, std::abs(qx) - w / 2), std::max(0.0, std::abs(qy) - h / 2));
    }
};

double DistanceToRect(const Rect& r, engine::Vector2 p) {
    return std::hypot(std::max(0.0, std::abs(p.x - r.cx) - r.hx), std::max(0.0, std::abs(p.y - r.cy) - r.hy));
}

struct SpinSpec {
    int hopsLo = 3, hopsHi = 5;
    int spinLo = 1, spinHi = 2;  // spinners among the pads between the first and the last
    double pDouble = 0.1;
    double wMin = 3, wMax = 4;
    bool spinToSpin = false;  // may one spinner lead straight to the next
    std::vector<double> waits = {0.6, 1.0};
};

struct SpinPlan {
    std::vector<SpinNode> nodes;
    std::vector<JumpArc> arcs;  // arcs[i] leaves nodes[i] for nodes[i + 1]
    std::vector<double> flights;
    std::vector<engine::Vector2> flown;
    std::vector<Rect> extra;  // optional pads, still

    // Whether a point of a flight that leaves node `from` (t seconds in) and ends on node `to`
    // comes too near anything: spinners already landed on sweep their whole disc, the others are
    // still; the block left behind keeps turning.
    bool PointIsClear(engine::Vector2 p, double t, double flight, int from, int to) const {
        for (int j = 0; j < static_cast<int>(nodes.size()); ++j) {
            const SpinNode& n = nodes[j];
            if (j == to && t > flight - 0.12) continue;
            if (j == from) {
                if (n.spins()) {
                    if (t > 0.03 && n.DistanceAt(p, n.omega * (n.wait + t)) < 0.45) return false;
                } else if (t > 0.2 && n.DistanceAt(p, 0) < 0.6) {
                    return false;
                }
                continue;
            }
            if (j < from && n.spins()) {
                if (std::hypot(p.x - n.cx, p.y - n.cy) < n.reach() + 0.6) return false;
            } else if (n.DistanceAt(p, 0) < 0.6) {
                return false;
            }
        }
        for (const Rect& e : extra)
            if (DistanceToRect(e, p) < 0.6) return false;
        return true;
    }
    bool FlightIsClear(const JumpArc& arc, double flight, int from, int to) const {
        for (double t = 0; t < flight + 0.01; t += 0.02)
            if (!PointIsClear(arc.At(t), t, flight, from, to)) return false;
        return true;
    }
    // Whether a still rectangle can go here: clear of the whole disc of every spinner, since each
    // turns for good once landed on, and of the flights.
    bool RectIsClear(const Rect& r) const {
        for (const SpinNode& n : nodes) {
            engine::Vector2 c{static_cast<float>(n.cx), static_cast<float>(n.cy)};
            if (n.spins()) {
                if (DistanceToRect(r, c) < n.reach() + 1.0) return false;
            } else if (r.Overlaps({n.cx, n.cy, n.w / 2, n.h / 2}, 0.8)) {
                return false;
            }
        }
        for (const Rect& e : extra)
            if (r.Overlaps(e, 0.3)) return false;
        for (const auto& s : flown)
            if (r.Contains(s, 0.55)) return false;
        return true;
    }
};

std::vector<engine::Vector2> FlightSamples(const JumpArc& arc, double flight) {
    std::vector<engine::Vector2> out;
    for (double t = 0; t < flight; t += 0.02) out.push_back(arc.At(t));
    return out;
}

// Where the landing of a jump from a spinner lands when the tap comes `shift` seconds late.
std::optional<double> LandingX(const SpinNode& from, JumpArc arc, double shift, double top) {
    if (from.spins()) arc.from = from.SitAt(from.wait + shift);
    arc.airTap = arc.airTap > 0 ? arc.airTap + (from.spins() ? 0 : shift) : 0;
    auto t = arc.DescendsThrough(top + JumpArc::kSitHeight);
    if (!t) return std::nullopt;
    return arc.At(*t).x;
}

std::optional<SpinPlan> PlanSpins(Rng& rng, const SpinSpec& spec) {
    SpinPlan plan;
    const double xMin = -9.5, xMax = 9.5, topMax = 31;
    int hops = rng.Int(spec.hopsLo, spec.hopsHi);
    int spinners = std::min(rng.Int(spec.spinLo, spec.spinHi), hops - 1);
    // Which of the pads 1..hops-1 spin: the last is still, so that every spinner is ridden.
    std::vector<int> middle;
    for (int i = 1; i < hops; ++i) middle.push_back(i);
    Shuffle(rng, middle);
    std::vector<bool> spinAt(hops + 1, false);
    for (int k = 0; k < spinners; ++k) spinAt[middle[k]] = true;
    if (!spec.spinToSpin)
        for (int i = 1; i < hops; ++i)
            if (spinAt[i] && spinAt[i + 1]) return std::nullopt;

    double w0 = Cent(std::max(3.5, spec.wMin));
    double x0 = Cent(rng.Uniform(xMin + w0 / 2 + 1, xMax - w0 / 2 - 1));
    plan.nodes.push_back({x0, 0, w0, 1, x0});
    for (int hop = 0; hop < hops; ++hop) {
        const int from = static_cast<int>(plan.nodes.size()) - 1;
        const SpinNode f = plan.nodes[from];
        const engine::Vector2 off = f.TakeOff();
        const bool spin = spinAt[hop + 1];
        bool placed = false;
        for (int attempt = 0; attempt < 400 && !placed; ++attempt) {
            JumpArc arc;
            double towardsRight = off.x < -3 ? 0.8 : off.x > 3 ? 0.2 : 0.5;
            arc.side = rng.Chance(towardsRight) ? 1 : -1;
            arc.from = off;
            double rise;
            if (rng.Chance(spec.pDouble)) {
                arc.airTap = rng.Uniform(0.28, 0.42);
                rise = rng.Uniform(3.8, 6.8);
            } else {
                rise = rng.Chance(0.7) ? rng.Uniform(1.0, 3.4) : rng.Uniform(-2.5, 0.5);
            }
            double top = Cent(off.y - JumpArc::kSitHeight + rise);
            if (top > topMax || top < -3) continue;
            auto t = arc.DescendsThrough(top + JumpArc::kSitHeight);
            if (!t || *t < 0.45) continue;
            double landX = arc.At(*t).x;
            // A person taps a little early or late: on a spinner that moves where the jump leaves.
            double spread = 0;
            bool lands = true;
            for (double d : {-0.08, 0.08}) {
                auto x = LandingX(f, arc, d, top);
                if (!x)
                    lands = false;
                else
                    spread = std::max(spread, std::abs(*x - landX));
            }
            if (!lands || spread > 0.9) continue;

            SpinNode n{0, 0, 0, 1, landX};
            n.spread = spread;
            if (spin) {
                bool square = rng.Chance(0.2);
                n.w = n.h = Cent(square ? rng.Uniform(2.2, 2.8) : rng.Uniform(4.4, 6.0));
                if (!square) n.h = 1;
                double room = n.w / 2 - 0.9 - spread;
                double d;
                if (square)
                    d = rng.Uniform(-0.3, 0.3);
                else if (room < 0.9)
                    continue;
                else
                    d = (rng.Chance(0.5) ? 1 : -1) * rng.Uniform(0.9, room);
                n.cx = Cent(landX - d);
                // Mostly the end the player sits on rises; now and then it sinks.
                int sense =
                    square ? (rng.Chance(0.5) ? 1 : -1) : (d > 0 ? 1 : -1) * (rng.Chance(0.8) ? 1 : -1);
                n.omega = sense * std::round(rng.Uniform(30, 55));
                n.wait = spec.waits[rng.Int(0, static_cast<int>(spec.waits.size()) - 1)];
                double turn = std::abs(n.omega) * n.wait;
                if (turn < 15 || turn > 55) continue;
            } else {
                n.w = Cent(rng.Uniform(spec.wMin, spec.wMax));
                n.cx = Cent(landX + arc.side * rng.Uniform(-0.22, 0.22) * n.w);
                if (std::abs(n.cx - landX) + spread > n.w / 2 - 0.75) continue;
            }
            n.cy = top - n.h / 2;
            double ext = spin ? n.reach() : n.w / 2;
            if (n.cx - ext < xMin || n.cx + ext > xMax) continue;
            // Clear of every earlier flight (it is still while they fly) and of the other blocks.
            Rect still{n.cx, n.cy, n.w / 2, n.h / 2};
            bool clear = true;
            for (const auto& s : plan.flown)
                if (still.Contains(s, 0.55)) clear = false;
            engine::Vector2 c{static_cast<float>(n.cx), static_cast<float>(n.cy)};
            for (const SpinNode& o : plan.nodes) {
                Rect r{o.cx, o.cy, o.w / 2, o.h / 2};
                engine::Vector2 oc{static_cast<float>(o.cx), static_cast<float>(o.cy)};
                if (spin && o.spins()) {
                    if (std::hypot(n.cx - o.cx, n.cy - o.cy) < n.reach() + o.reach() + 0.8) clear = false;
                } else if (spin) {
                    if (DistanceToRect(r, c) < n.reach() + 1.0) clear = false;
                } else if (o.spins()) {
                    if (DistanceToRect(still, oc) < o.reach() + 1.0) clear = false;
                } else if (still.Overlaps(r, 0.8)) {
                    clear = false;
                }
            }
            // The player drops onto the first pad from 3.5 above it, out of a portal, with room around it.
            const SpinNode& first = plan.nodes.front();
            if (still.Overlaps({first.landX, first.top() + 2.7, 1.5, 2.7}, 0.3)) clear = false;
            if (!clear) continue;
            SpinPlan trial = plan;
            trial.nodes.push_back(n);
            int to = from + 1;
            if (!trial.FlightIsClear(arc, *t, from, to)) continue;
            // Room to stand and take off: nothing just above where the player sits or leaves.
            std::vector<engine::Vector2> heads = {
                {static_cast<float>(landX), static_cast<float>(top + 0.51)}};
            if (spin) heads.push_back(n.SitAt(n.wait));
            bool headroom = true;
            for (auto hp : heads) {
                Rect head{hp.x, hp.y + 1.7, 0.6, 1.6};
                for (int j = 0; j < to; ++j) {
                    const SpinNode& o = trial.nodes[j];
                    engine::Vector2 oc{static_cast<float>(o.cx), static_cast<float>(o.cy)};
                    if (o.spins() ? DistanceToRect(head, oc) < o.reach()
                                  : head.Overlaps({o.cx, o.cy, o.w / 2, o.h / 2}, 0))
                        headroom = false;
                }
            }
            if (!headroom) continue;
            plan = std::move(trial);
            plan.arcs.push_back(arc);
            plan.flights.push_back(*t);
            auto samples = FlightSamples(arc, *t);
            plan.flown.insert(plan.flown.end(), samples.begin(), samples.end());
            placed = true;
        }
        if (!placed) return std::nullopt;
    }
    return plan;
}

// Not where a turning block would sweep through it.
bool StarIsClear(const SpinPlan& plan, engine::Vector2 s) {
    for (const SpinNode& n : plan.nodes)
        if (n.spins() && std::hypot(s.x - n.cx, s.y - n.cy) < n.reach() + 0.5) return false;
    return true;
}

struct SpinStars {
    int detour = -1;  // the pad whose jump the star route precedes with a side trip
    JumpArc out;
};

// Two stars on the route and one above a side trip from a still pad to an optional pad and back
// (a jump there and one back, or a double jump up and a single one down onto the take-off spot).
std::optional<SpinStars> AddSpinStars(Rng& rng, SpinPlan& plan, LevelBuilder& level) {
    std::vector<int> order = ShuffledIndices(rng, plan.arcs.size());
    SpinStars found;
    for (int k : order) {
        const SpinNode& p = plan.nodes[k];
        if (p.spins()) continue;  // a spinner has no fixed spot to come back to
        const int first = rng.Chance(0.5) ? 1 : -1;
        for (int side : {first, -first}) {
            for (double rise : kTripRises) {
                auto trip = PlanSideTrip(p.landX, p.top(), side, rise);
                if (!trip) continue;
                double top = p.top() + rise;
                double x = Cent(trip->out.At(trip->outFlight).x);
                Rect sidePad{x, top - 0.5, 1.3, 0.5};
                if (x - 1.3 < -9.5 || x + 1.3 > 9.5 || top > 32 || !plan.RectIsClear(sidePad)) continue;
                // Both flights are checked before the side pad is there: they end or start on it.
                if (!plan.FlightIsClear(trip->out, trip->outFlight, k, -1) ||
                    !plan.FlightIsClear(trip->back, trip->backFlight, -1, k))
                    continue;
                engine::Vector2 star = trip->Apex();
                if (!StarIsClear(plan, star)) continue;
                plan.extra.push_back(sidePad);
                auto& opt = level.Box(static_cast<float>(x), CentF(top - 0.5), 2.6f, 1, rng.Int(0, 4));
                opt.mustBeListToWin = false;
                level.Star(CentF(star.x), CentF(star.y));
                found.detour = k;
                found.out = trip->out;
                break;
            }
            if (found.detour >= 0) break;
        }
        if (found.detour >= 0) break;
    }
    if (found.detour < 0) return std::nullopt;
    int onRoute = 0;
    for (int h : order) {
        if (onRoute == 2) break;
        engine::Vector2 s = plan.arcs[h].At(plan.flights[h] * 0.45);
        if (!StarIsClear(plan, s)) continue;
        level.Star(CentF(s.x), CentF(s.y));
        ++onRoute;
    }
    if (level.data().starData.size() != 3) return std::nullopt;
    return found;
}

std::optional<Families::Made> MakeSpins(uint64_t seed, int number, const SpinSpec& spec) {
    // Neighbouring seeds of this generator draw the same numbers one step apart: spread them.
    Rng rng(seed * 1000003);
    auto plan = PlanSpins(rng, spec);
    if (!plan) return std::nullopt;
    LevelBuilder level(number);
    const SpinNode& start = plan->nodes.front();
    level.Player(CentF(start.landX), CentF(start.top() + 3.5));
    int color = -1;
    for (const SpinNode& n : plan->nodes) {
        color = NextColor(rng, color);
        auto& b = level.Box(static_cast<float>(n.cx), static_cast<float>(n.cy), static_cast<float>(n.w),
                            static_cast<float>(n.h), color);
        if (n.spins()) Set::Spin(b, static_cast<float>(n.omega));
    }
    auto stars = AddSpinStars(rng, *plan, level);
    if (!stars) return std::nullopt;
    Families::Made m{level, {}, {}};
    std::vector<std::string> jumps;
    for (size_t i = 0; i < plan->arcs.size(); ++i) {
        const SpinNode& from = plan->nodes[i];
        jumps.push_back(JumpText(plan->arcs[i].side, plan->arcs[i].airTap, from.spins() ? from.wait : 0));
    }
    SetRoutes(m, jumps, stars->detour,
              JumpText(stars->out.side, stars->out.airTap) + "," + JumpText(-stars->out.side));
    return m;
}

}  // namespace

std::optional<Families::Made> Whirl(uint64_t seed, int number) {
    SpinSpec spec;
    spec.hopsLo = 3, spec.hopsHi = 5, spec.spinLo = 1, spec.spinHi = 2;
    spec.pDouble = 0.1, spec.wMin = 3, spec.wMax = 4.2;
    return MakeSpins(seed, number, spec);
}

std::optional<Families::Made> Carousel(uint64_t seed, int number) {
    SpinSpec spec;
    spec.hopsLo = 5, spec.hopsHi = 7, spec.spinLo = 2, spec.spinHi = 3;
    spec.pDouble = 0.25, spec.wMin = 2.8, spec.wMax = 3.8, spec.spinToSpin = true;
    spec.waits = {0.6, 1.0, 1.4};
    return MakeSpins(seed, number, spec);
}

}  // namespace levelgen
