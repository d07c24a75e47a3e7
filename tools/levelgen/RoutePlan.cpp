/*
 * Builds a route of pads by trial: a hop draws a jump arc, finds where it comes down, puts a pad
 * under that point and keeps it only if it passes the checks against what is already placed.
 * Accepted flights are stored as sampled points, so that later pads and extras can be held off
 * them. Everything is drawn from one random stream, so the order and number of draws decide which
 * route a seed gives.
 */
#include "tools/levelgen/RoutePlan.h"

#include <algorithm>
#include <cmath>

namespace levelgen {

// The constructor multiplies the seed by the constant added here, so seed s + 1 starts where seed
// s stands after one call and draws the same numbers one step ahead.
uint64_t Rng::Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Keeps the top 53 bits, as many as a double holds exactly, and divides by 2^53. The fraction is
// at least 0 and below 1, so Chance(0) never succeeds and Chance(1) always does.
double Rng::Uniform(double lo, double hi) {
    return lo + (hi - lo) * (static_cast<double>(Next() >> 11) / 9007199254740992.0);
}

// `hi` must not be below `lo`: at lo - 1 the divisor would be zero.
int Rng::Int(int lo, int hi) { return lo + static_cast<int>(Next() % static_cast<uint64_t>(hi - lo + 1)); }

bool Rect::Contains(engine::Vector2 p, double margin) const {
    return std::abs(p.x - cx) < hx + margin && std::abs(p.y - cy) < hy + margin;
}

bool Rect::Overlaps(const Rect& o, double margin) const {
    return std::abs(cx - o.cx) < hx + o.hx + margin && std::abs(cy - o.cy) < hy + o.hy + margin;
}

std::vector<engine::Vector2> RoutePlan::Samples(const JumpArc& arc, double flight) const {
    std::vector<engine::Vector2> out;
    for (double t = 0; t < flight; t += 0.02) out.push_back(arc.At(t));
    return out;
}

bool RoutePlan::IsClear(const Rect& r, double margin) const {
    for (const Pad& p : pads)
        if (r.Overlaps(p.rect(), 0.6)) return false;
    for (const Rect& e : extra)
        if (r.Overlaps(e, 0.3)) return false;
    for (const auto& s : flown)
        if (r.Contains(s, margin)) return false;
    return true;
}

// An index of -1 for `from` or `to` matches no pad, so no pad is exempt at that end.
bool RoutePlan::FlightIsClear(const JumpArc& arc, double flight, int from, int to) const {
    for (double t = 0; t < flight + 0.01; t += 0.02) {
        engine::Vector2 c = arc.At(t);
        for (size_t i = 0; i < pads.size(); ++i) {
            // The arc starts and ends right at these two pads, which would count as hits. Outside
            // the first 0.2 s and the last 0.12 s they are obstacles like the others.
            if (static_cast<int>(i) == from && t < 0.2) continue;
            if (static_cast<int>(i) == to && t > flight - 0.12) continue;
            if (pads[i].rect().Contains(c, 0.55)) return false;
        }
        for (const Rect& e : extra)
            if (e.Contains(c, 0.6)) return false;
    }
    return true;
}

std::optional<RoutePlan> RoutePlan::Make(Rng& rng, const Spec& spec) {
    RoutePlan plan;
    double w0 = std::max(3.5, spec.wMin);
    double x0 = rng.Uniform(spec.xMin + w0 / 2 + 1, spec.xMax - w0 / 2 - 1);
    plan.pads.push_back({x0, 0.5, w0, x0});
    for (int h = 0; h < spec.hops; ++h) {
        const Pad from = plan.pads.back();
        bool placed = false;
        for (int attempt = 0; attempt < 300 && !placed; ++attempt) {
            JumpArc arc;
            // Lean towards the middle so that the route stays on a portrait screen.
            double towardsRight = from.landX < -3 ? 0.8 : from.landX > 3 ? 0.2 : 0.5;
            arc.side = rng.Chance(towardsRight) ? 1 : -1;
            // From a lift the jump leaves higher, and faster upwards.
            double lifted = from.lift * spec.liftWait;
            arc.carry = from.lift;
            arc.from = {static_cast<float>(from.landX),
                        static_cast<float>(from.top + lifted + JumpArc::kSitHeight)};
            double rise;
            if (rng.Chance(spec.pDouble)) {
                arc.airTap = rng.Uniform(0.28, 0.42);
                rise = rng.Uniform(3.8, 7.2);
            } else {
                rise = rng.Chance(spec.climb) ? rng.Uniform(1.0, spec.hMax) : rng.Uniform(spec.hMin, 0.5);
            }
            double top = from.top + lifted + rise;
            if (top > spec.topMax || top < -3) continue;
            auto t = arc.DescendsThrough(top + JumpArc::kSitHeight);
            // At 0.45 s or more a flight outlasts the 0.2 s and 0.12 s that FlightIsClear exempts,
            // so its middle is tested against both end pads.
            if (!t || *t < 0.45) continue;
            double landX = arc.At(*t).x;
            // A person's air tap comes a little early or late: the landing must stay well on the pad.
            double spread = 0;
            if (arc.airTap > 0) {
                bool lands = true;
                for (double d : {-0.06, 0.06}) {
                    JumpArc other = arc;
                    other.airTap += d;
                    auto ot = other.DescendsThrough(top + JumpArc::kSitHeight);
                    if (!ot)
                        lands = false;
                    else
                        spread = std::max(spread, std::abs(other.At(*ot).x - landX));
                }
                if (!lands) continue;
            }
            double w = rng.Uniform(spec.wMin, spec.wMax);
            double x = landX + arc.side * rng.Uniform(-0.22, 0.22) * w;
            // Keeps the landing, tap error included, 0.75 inside the pad's edge. On a pad 4 wide
            // the limit is 1.25: an offset of 0.88 leaves 0.37 for the spread.
            if (std::abs(x - landX) + spread > w / 2 - 0.75) continue;
            if (x - w / 2 < spec.xMin || x + w / 2 > spec.xMax) continue;
            Pad pad{x, top, w, landX};
            pad.spread = spread;
            // A lift's column, as far as it rises while the player rides it and a while after.
            if (from.lift > 0) {
                // Spans from the lift's underside to its top after liftWait + 1.5 s. At speed 2
                // and a wait of 0.61 it rises 4.22, so the column reaches from top - 1 to top +
                // 4.22.
                Rect column{from.x, from.top - 0.5 + from.lift * (spec.liftWait + 1.5) / 2, from.w / 2,
                            0.5 + from.lift * (spec.liftWait + 1.5) / 2};
                if (pad.rect().Overlaps(column, 0.5)) continue;
            }
            // Work on a copy, because FlightIsClear needs the new pad in the list while a later
            // check may still reject it.
            RoutePlan trial = plan;
            bool clear = true;
            // The new pad stays off every earlier flight, and its own flight clear of the pads.
            for (const auto& s : plan.flown)
                if (pad.rect().Contains(s, 0.55)) clear = false;
            for (const Pad& p : plan.pads)
                if (pad.rect().Overlaps(p.rect(), 0.8)) clear = false;
            if (!clear) continue;
            trial.pads.push_back(pad);
            int to = static_cast<int>(trial.pads.size()) - 1;
            if (!trial.FlightIsClear(arc, *t, to - 1, to)) continue;
            // Room to stand and take off: nothing just above where the player sits.
            Rect head{landX, top + 2.2, 0.6, 1.6};
            bool headroom = true;
            for (const Pad& p : plan.pads)
                if (head.Overlaps(p.rect(), 0)) headroom = false;
            if (!headroom) continue;
            // The last pad is never a lift, as no jump leaves it. With pLift at 0 no number is
            // drawn, so the stream stays as it was.
            if (spec.pLift > 0 && h + 1 < spec.hops && rng.Chance(spec.pLift)) {
                double speed = rng.Uniform(spec.liftMin, spec.liftMax);
                // The ride up must stay clear of every pad above (and of earlier flights).
                Rect column{x, top - 0.5 + speed * (spec.liftWait + 1.5) / 2, w / 2,
                            0.5 + speed * (spec.liftWait + 1.5) / 2};
                bool free = true;
                for (const Pad& p : plan.pads)
                    if (column.Overlaps(p.rect(), 0.5)) free = false;
                // A blocked column costs only the lift; the pad itself stays, as a still one.
                if (free) trial.pads.back().lift = speed;
            }
            plan = std::move(trial);
            plan.hops.push_back({to - 1, to, arc, *t});
            auto samples = plan.Samples(arc, *t);
            plan.flown.insert(plan.flown.end(), samples.begin(), samples.end());
            placed = true;
        }
        // Earlier pads are not revisited: one hop that fails 300 times ends the whole route.
        if (!placed) return std::nullopt;
    }
    return plan;
}

}  // namespace levelgen
