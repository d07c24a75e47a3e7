#include "tools/levelgen/FloatingFamilies.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "tools/levelgen/RoutePlan.h"

namespace levelgen {
namespace floating {
namespace {

float Round2(double v) { return static_cast<float>(std::round(v * 100) / 100); }

struct Layout {
    LevelBuilder level;
    std::vector<int> padBlocks;  // block index of each pad
    std::vector<bool> floats;    // whether each pad is dynamic
    int detour = -1;             // the hop before which the star route makes its side trip
    JumpArc detourOut;
};

int OtherColor(Rng& rng, int previous) {
    int c = rng.Int(0, 4);
    return c == previous ? (c + 1) % 5 : c;
}

Layout LayPads(Rng& rng, const RoutePlan& plan, int number) {
    Layout b{LevelBuilder(number), {}, std::vector<bool>(plan.pads.size(), false), -1, {}};
    const auto& start = plan.pads.front();
    b.level.Player(Round2(start.x), Round2(start.top + 3.5));
    int color = -1;
    for (const auto& p : plan.pads) {
        color = OtherColor(rng, color);
        b.padBlocks.push_back(static_cast<int>(b.level.data().blockData.size()));
        b.level.Box(Round2(p.x), Round2(p.top - 0.5), Round2(p.w), 1, color);
    }
    return b;
}

// Only the flights and the other pads count: the block is meant to sit just under its own pad.
bool ClearOfRoute(const RoutePlan& plan, const Rect& r, size_t own) {
    for (const auto& s : plan.flown)
        if (r.Contains(s, 0.6)) return false;
    for (size_t k = 0; k < plan.pads.size(); ++k)
        if (k != own && r.Overlaps(plan.pads[k].rect(), 0.7)) return false;
    for (const Rect& e : plan.extra)
        if (r.Overlaps(e, 0.4)) return false;
    return true;
}

// Pads between the first and the last made dynamic over a narrower block that must be lit. The
// gap is small, so the pressed pad comes to rest on the block within a few tenths of a second and
// the next jump leaves from nearly where it was planned.
struct PressSpec {
    double share, gapLo, gapHi;
    double trimLo = 0.8, trimHi = 1.4;  // how much narrower the block is than its pad
    double stack = 0;                   // chance of a second floating block between the two
};

int AddPresses(Rng& rng, RoutePlan& plan, Layout& b, const PressSpec& ps) {
    int presses = 0;
    for (size_t i = 1; i + 1 < plan.pads.size(); ++i) {
        if (!rng.Chance(ps.share)) continue;
        const auto& p = plan.pads[i];
        double gap = rng.Uniform(ps.gapLo, ps.gapHi);
        double w = std::max(1.2, p.w - rng.Uniform(ps.trimLo, ps.trimHi));
        double x = p.landX + rng.Uniform(-0.3, 0.3);
        x = std::clamp(x, p.x - (p.w - w) / 2, p.x + (p.w - w) / 2);
        // A stacked pair passes the push on: the pad meets the middle block, which meets the base.
        bool stacked = ps.stack > 0 && rng.Chance(ps.stack);
        double middle = stacked ? 0.8 : 0, gap2 = stacked ? rng.Uniform(ps.gapLo, ps.gapHi) : 0;
        Rect base{x, p.top - 1 - gap - middle - gap2 - 0.5, w / 2, 0.5};
        Rect both{x, (base.cy - 0.5 + p.top - 1) / 2, w / 2, (p.top - 1 - (base.cy - 0.5)) / 2};
        if (!ClearOfRoute(plan, both, i)) continue;
        plan.extra.push_back(both);
        auto& pad = b.level.edit().blockData[b.padBlocks[i]];
        pad.isKinematic = false;
        b.floats[i] = true;
        int color = pad.colorIdx;
        if (stacked) {
            color = OtherColor(rng, color);
            double mw = std::min(p.w - 0.3, w + 0.4);
            b.level.Box(Round2(x), Round2(p.top - 1 - gap - middle / 2), Round2(mw), Round2(middle), color)
                .isKinematic = false;
        }
        b.level.Box(Round2(x), Round2(base.cy), Round2(w), 1, OtherColor(rng, color));
        ++presses;
    }
    return presses;
}

// Two stars on the route and one above a side trip from a still pad to an optional pad and back
// (a floating pad has no fixed spot to come back to).
bool AddFloatingStars(Rng& rng, RoutePlan& plan, Layout& b) {
    std::vector<int> order;
    for (size_t i = 0; i < plan.hops.size(); ++i) order.push_back(static_cast<int>(i));
    for (size_t i = order.size(); i > 1; --i)
        std::swap(order[i - 1], order[rng.Int(0, static_cast<int>(i) - 1)]);
    bool found = false;
    for (int h : order) {
        const int from = plan.hops[h].from;
        if (b.floats[from]) continue;
        const auto& p = plan.pads[from];
        const int first = rng.Chance(0.5) ? 1 : -1;
        for (int side : {first, -first}) {
            for (double rise : {0.0, 4.0, 4.6, 5.2, 5.8}) {
                JumpArc out;
                out.side = side;
                out.from = {static_cast<float>(p.landX), static_cast<float>(p.top + JumpArc::kSitHeight)};
                double top = p.top + rise;
                JumpArc back;
                back.side = -side;
                std::optional<double> t1, t2;
                double best = 1e9;
                for (double tau = rise > 0 ? 0.3 : 0; tau <= (rise > 0 ? 0.5 : 0); tau += 0.002) {
                    JumpArc o = out;
                    o.airTap = tau;
                    auto a = o.DescendsThrough(top + JumpArc::kSitHeight);
                    if (!a || *a < 0.45) continue;
                    JumpArc r = back;
                    r.from = o.At(*a);
                    auto c = r.DescendsThrough(p.top + JumpArc::kSitHeight);
                    if (!c) continue;
                    double miss = std::abs(r.At(*c).x - p.landX);
                    if (miss < best) best = miss, out = o, t1 = a, back = r, t2 = c;
                    if (rise == 0) break;
                }
                if (!t1 || best > 0.08) continue;
                double x = out.At(*t1).x;
                RoutePlan::Pad sidePad{x, top, 2.6, x};
                if (x - 1.3 < -9.5 || x + 1.3 > 9.5 || top > 32 || !plan.IsClear(sidePad.rect(), 0.55))
                    continue;
                if (!plan.FlightIsClear(out, *t1, from, -1) || !plan.FlightIsClear(back, *t2, -1, from))
                    continue;
                plan.extra.push_back(sidePad.rect());
                auto& opt = b.level.Box(Round2(x), Round2(top - 0.5), 2.6f, 1, rng.Int(0, 4));
                opt.mustBeListToWin = false;
                engine::Vector2 star = out.At(out.airTap > 0 ? out.airTap + JumpArc::kUp / JumpArc::kGravity
                                                             : JumpArc::kUp / JumpArc::kGravity);
                b.level.Star(Round2(star.x), Round2(star.y));
                b.detour = h;
                b.detourOut = out;
                found = true;
                break;
            }
            if (found) break;
        }
        if (found) break;
    }
    if (!found) return false;
    // On-route stars on flights that leave still pads first: a pressed pad starts its flight lower.
    std::stable_sort(order.begin(), order.end(), [&](int a, int c) {
        return !b.floats[plan.hops[a].from] && b.floats[plan.hops[c].from];
    });
    int onRoute = 0;
    for (int h : order) {
        if (onRoute == 2) break;
        const auto& hop = plan.hops[h];
        engine::Vector2 s = hop.arc.At(hop.flight * 0.45);
        b.level.Star(Round2(s.x), Round2(s.y));
        ++onRoute;
    }
    return b.level.data().starData.size() == 3;
}

std::string JumpText(int side, double airTap) {
    std::string s(1, side > 0 ? 'R' : 'L');
    if (airTap > 0) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "+%.2f", airTap);
        s += buf;
    }
    return s;
}

std::optional<Families::Made> FinishFloating(Rng& rng, RoutePlan& plan, Layout& b) {
    if (!AddFloatingStars(rng, plan, b)) return std::nullopt;
    Families::Made m{b.level, {}, {}};
    for (size_t i = 0; i < plan.hops.size(); ++i) {
        const auto& hop = plan.hops[i];
        std::string j = JumpText(hop.arc.side, hop.arc.airTap);
        m.route += (i ? "," : "") + j;
        if (static_cast<int>(i) == b.detour)
            j = JumpText(b.detourOut.side, b.detourOut.airTap) + "," + JumpText(-b.detourOut.side, 0) + "," +
                j;
        m.starsRoute += (i ? "," : "") + j;
    }
    return m;
}

// Optional blocks off the route: they read like pads but need not be lit.
void AddSpareBlocks(Rng& rng, RoutePlan& plan, Layout& b, int count) {
    for (int n = 0, tries = 0; n < count && tries < 60; ++tries) {
        Rect r{rng.Uniform(-8, 8), rng.Uniform(2, plan.pads.back().top + 2), rng.Uniform(0.8, 1.5), 0.5};
        if (!plan.IsClear(r, 0.7)) continue;
        plan.extra.push_back(r);
        b.level.Box(Round2(r.cx), Round2(r.cy), Round2(2 * r.hx), 1, rng.Int(0, 4)).mustBeListToWin = false;
        ++n;
    }
}

}  // namespace
}  // namespace floating

std::optional<Families::Made> Press(uint64_t seed, int number) {
    using namespace floating;
    Rng rng(seed);
    RoutePlan::Spec spec;
    spec.hops = rng.Int(3, 5);
    spec.wMin = 3.2, spec.wMax = 4.4;
    auto plan = RoutePlan::Make(rng, spec);
    if (!plan) return std::nullopt;
    Layout b = LayPads(rng, *plan, number);
    if (!AddPresses(rng, *plan, b, {0.6, 0.25, 0.6})) return std::nullopt;
    return FinishFloating(rng, *plan, b);
}

std::optional<Families::Made> Tower(uint64_t seed, int number) {
    using namespace floating;
    Rng rng(seed);
    RoutePlan::Spec spec;
    spec.hops = rng.Int(3, 5);
    spec.wMin = 3.4, spec.wMax = 4.4, spec.hMin = -1.5, spec.hMax = 2.8;
    auto plan = RoutePlan::Make(rng, spec);
    if (!plan) return std::nullopt;
    Layout b = LayPads(rng, *plan, number);
    if (!AddPresses(rng, *plan, b, {0.7, 0.2, 0.4, 0.6, 1.0, 0.7})) return std::nullopt;
    if (b.level.data().blockData.size() < plan->pads.size() + 2) return std::nullopt;
    return FinishFloating(rng, *plan, b);
}

std::optional<Families::Made> Heave(uint64_t seed, int number) {
    using namespace floating;
    Rng rng(seed);
    RoutePlan::Spec spec;
    spec.hops = rng.Int(5, 7);
    spec.wMin = 3, spec.wMax = 4.2, spec.pDouble = 0.2, spec.climb = 0.7;
    auto plan = RoutePlan::Make(rng, spec);
    if (!plan) return std::nullopt;
    Layout b = LayPads(rng, *plan, number);
    if (AddPresses(rng, *plan, b, {0.7, 0.3, 0.7}) < 2) return std::nullopt;
    AddSpareBlocks(rng, *plan, b, rng.Int(1, 2));
    return FinishFloating(rng, *plan, b);
}

}  // namespace levelgen
