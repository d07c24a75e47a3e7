/*
 * Supplies the steps that turn a planned route into a finished level with its two route texts.
 * LayPads makes the level and remembers which block belongs to which pad; the families then alter
 * it, and FinishPads adds the stars and writes the routes. The plan is shared and grows on the
 * way: blocks placed off the route go into its extra list. The side trip chosen for the third star
 * is kept in the PadLayout until the star route is written.
 */
#include "tools/levelgen/FamilyKit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace levelgen {

// Rounds to the nearest hundredth, below zero as well: 1.234 becomes 1.23 and -0.126 becomes
// -0.13.
double Cent(double v) { return std::round(v * 100) / 100; }

int NextColor(Rng& rng, int previous) {
    int c = rng.Int(0, 4);
    // A repeat moves on to the next colour, 4 wrapping to 0, instead of being drawn again, so each
    // call takes exactly one draw.
    return c == previous ? (c + 1) % 5 : c;
}

std::vector<int> ShuffledIndices(Rng& rng, size_t n) {
    std::vector<int> order;
    for (size_t i = 0; i < n; ++i) order.push_back(static_cast<int>(i));
    Shuffle(rng, order);
    return order;
}

std::string JumpText(int side, double airTap, double wait) {
    std::string s(1, side > 0 ? 'R' : 'L');
    char buf[24];
    // The wait goes before the tap: side 1, tap 0.33 and wait 0.8 give "R~0.80+0.33". Zero leaves
    // a part out.
    if (wait > 0) {
        std::snprintf(buf, sizeof buf, "~%.2f", wait);
        s += buf;
    }
    if (airTap > 0) {
        std::snprintf(buf, sizeof buf, "+%.2f", airTap);
        s += buf;
    }
    return s;
}

void SetRoutes(Families::Made& m, const std::vector<std::string>& jumps, int detour,
               const std::string& trip) {
    for (size_t i = 0; i < jumps.size(); ++i) {
        m.route += (i ? "," : "") + jumps[i];
        // Jumps R,L,R with detour 1 and trip "R+0.40,L" give the star route "R,R+0.40,L,L,R". A
        // detour of -1 matches no jump and leaves both routes equal.
        m.starsRoute += (i ? "," : "") + (static_cast<int>(i) == detour ? trip + "," + jumps[i] : jumps[i]);
    }
}

engine::Vector2 SideTrip::Apex() const {
    // The rise starts afresh at a second tap, so the top comes kUp / kGravity after the last tap,
    // or after take-off without one.
    return out.At(out.airTap > 0 ? out.airTap + JumpArc::kUp / JumpArc::kGravity
                                 : JumpArc::kUp / JumpArc::kGravity);
}

std::optional<SideTrip> PlanSideTrip(double landX, double padTop, int side, double rise) {
    JumpArc out;
    out.side = side;
    out.from = {static_cast<float>(landX), static_cast<float>(padTop + JumpArc::kSitHeight)};
    const double top = padTop + rise;
    JumpArc back;
    back.side = -side;
    std::optional<double> t1, t2;
    double best = 1e9;
    // Tries air taps from 0.3 to 0.5 s in steps of 0.002 and keeps the one whose return lands
    // nearest the take-off. A level trip has no tap to tune and gets a single pass.
    for (double tau = rise > 0 ? 0.3 : 0; tau <= (rise > 0 ? 0.5 : 0); tau += 0.002) {
        JumpArc o = out;
        o.airTap = tau;
        auto a = o.DescendsThrough(top + JumpArc::kSitHeight);
        if (!a || *a < 0.45) continue;
        JumpArc r = back;
        // The way back starts exactly where the way out lands, so every change of the tap moves
        // both flights.
        r.from = o.At(*a);
        auto c = r.DescendsThrough(padTop + JumpArc::kSitHeight);
        if (!c) continue;
        double miss = std::abs(r.At(*c).x - landX);
        if (miss < best) best = miss, out = o, t1 = a, back = r, t2 = c;
        if (rise == 0) break;
    }
    if (!t1 || best > 0.08) return std::nullopt;
    return SideTrip{out, back, *t1, *t2};
}

RoutePlan::Spec HopsSpec(Rng& rng, int hopsLo, int hopsHi) {
    RoutePlan::Spec s;
    s.hops = rng.Int(hopsLo, hopsHi);
    return s;
}

PadLayout LayPads(Rng& rng, const RoutePlan& plan, int number) {
    // No pad floats yet and detour is -1, meaning no side trip has been chosen.
    PadLayout b{LevelBuilder(number), {}, std::vector<bool>(plan.pads.size(), false), -1, {}};
    const auto& start = plan.pads.front();
    b.level.Player(CentF(start.x), CentF(start.top + 3.5));
    int color = -1;
    for (const auto& p : plan.pads) {
        color = NextColor(rng, color);
        // The index is noted before the box is added, when the block count equals the new block's
        // place. Blocks added later go behind, so Pad(i) keeps finding its pad.
        b.padBlocks.push_back(static_cast<int>(b.level.data().blockData.size()));
        b.level.Box(CentF(p.x), CentF(p.top - 0.5), CentF(p.w), 1, color);
    }
    return b;
}

void AddSpareBlocks(Rng& rng, RoutePlan& plan, PadLayout& b, int count) {
    // Stops after 60 tries even if fewer than count blocks found room; crowded levels may get
    // none.
    for (int n = 0, tries = 0; n < count && tries < 60; ++tries) {
        // Braces evaluate left to right, which fixes the order of the draws: x, y, half width.
        Rect r{rng.Uniform(-8, 8), rng.Uniform(2, plan.pads.back().top + 2), rng.Uniform(0.8, 1.5), 0.5};
        if (!plan.IsClear(r, 0.7)) continue;
        plan.extra.push_back(r);
        b.level.Box(CentF(r.cx), CentF(r.cy), CentF(2 * r.hx), 1, rng.Int(0, 4)).mustBeListToWin = false;
        ++n;
    }
}

namespace {

bool AddPadStars(Rng& rng, RoutePlan& plan, PadLayout& b, const std::vector<double>& rises) {
    std::vector<int> order = ShuffledIndices(rng, plan.hops.size());
    bool found = false;
    // Trips from the pad each hop leaves (so never from the last pad).
    for (int h : order) {
        const int from = plan.hops[h].from;
        const auto& p = plan.pads[from];
        if (p.lift > 0 || b.floats[from]) continue;  // a moving pad has no fixed spot to come back to
        const int first = rng.Chance(0.5) ? 1 : -1;
        for (int side : {first, -first}) {
            // Rises are tried in the order given, so with the default list a level trip wins over
            // a higher one from the same pad and side.
            for (double rise : rises) {
                auto trip = PlanSideTrip(p.landX, p.top, side, rise);
                if (!trip) continue;
                double top = p.top + rise;
                double x = trip->out.At(trip->outFlight).x;
                // The optional pad is centred under the landing, 2.6 wide; the test below keeps
                // its edges within 9.5 of the middle and its top at 32 or lower.
                RoutePlan::Pad sidePad{x, top, 2.6, x};
                if (x - 1.3 < -9.5 || x + 1.3 > 9.5 || top > 32 || !plan.IsClear(sidePad.rect(), 0.55))
                    continue;
                // (Checked before the side pad is there: both flights end or start on it.)
                if (!plan.FlightIsClear(trip->out, trip->outFlight, from, -1) ||
                    !plan.FlightIsClear(trip->back, trip->backFlight, -1, from))
                    continue;
                plan.extra.push_back(sidePad.rect());
                b.level.Box(CentF(x), CentF(top - 0.5), 2.6f, 1, rng.Int(0, 4)).mustBeListToWin = false;
                engine::Vector2 star = trip->Apex();
                b.level.Star(CentF(star.x), CentF(star.y));
                // The trip leaves from the pad that hop h leaves, so SetRoutes must insert it just
                // before jump h.
                b.detour = h;
                b.detourOut = trip->out;
                found = true;
                break;
            }
            if (found) break;
        }
        if (found) break;
    }
    if (!found) return false;
    // Hops from still pads move to the front; a stable sort keeps the shuffled order within both
    // groups.
    std::stable_sort(order.begin(), order.end(), [&](int a, int c) {
        return !b.floats[plan.hops[a].from] && b.floats[plan.hops[c].from];
    });
    int onRoute = 0;
    for (int h : order) {
        if (onRoute == 2) break;
        const auto& hop = plan.hops[h];
        // The star hangs where the flight is after 45% of its time, not of its distance.
        engine::Vector2 s = hop.arc.At(hop.flight * 0.45);
        b.level.Star(CentF(s.x), CentF(s.y));
        ++onRoute;
    }
    // Three stars need at least two hops besides the trip's star; a route of one hop fails here.
    return b.level.data().starData.size() == 3;
}

}  // namespace

std::optional<Families::Made> FinishPads(Rng& rng, RoutePlan& plan, PadLayout& b,
                                         const std::vector<double>& rises) {
    if (!AddPadStars(rng, plan, b, rises)) return std::nullopt;
    // Copies the level once the stars are in it; later changes to b would not reach the result.
    Families::Made m{b.level, {}, {}};
    std::vector<std::string> jumps;
    for (const auto& hop : plan.hops) jumps.push_back(JumpText(hop.arc.side, hop.arc.airTap));
    // The way back is a single jump to the opposite side, as PlanSideTrip gives it no air tap.
    SetRoutes(m, jumps, b.detour,
              JumpText(b.detourOut.side, b.detourOut.airTap) + "," + JumpText(-b.detourOut.side));
    return m;
}

}  // namespace levelgen
