#include "tools/levelgen/FloatingFamilies.h"

#include <algorithm>
#include <cmath>

#include "tools/levelgen/FamilyKit.h"

namespace levelgen {
namespace floating {
namespace {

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

int AddPresses(Rng& rng, RoutePlan& plan, PadLayout& b, const PressSpec& ps) {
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
        auto& pad = b.Pad(i);
        pad.isKinematic = false;
        b.floats[i] = true;
        int color = pad.colorIdx;
        if (stacked) {
            color = NextColor(rng, color);
            double mw = std::min(p.w - 0.3, w + 0.4);
            b.level.Box(CentF(x), CentF(p.top - 1 - gap - middle / 2), CentF(mw), CentF(middle), color)
                .isKinematic = false;
        }
        b.level.Box(CentF(x), CentF(base.cy), CentF(w), 1, NextColor(rng, color));
        ++presses;
    }
    return presses;
}

// The side trip's pad goes no higher than 5.8 above a still pad here.
const std::vector<double> kFloatRises = {0.0, 4.0, 4.6, 5.2, 5.8};

}  // namespace
}  // namespace floating

std::optional<Families::Made> Press(uint64_t seed, int number) {
    using namespace floating;
    Rng rng(seed);
    auto spec = HopsSpec(rng, 3, 5);
    spec.wMin = 3.2, spec.wMax = 4.4;
    auto plan = RoutePlan::Make(rng, spec);
    if (!plan) return std::nullopt;
    PadLayout b = LayPads(rng, *plan, number);
    if (!AddPresses(rng, *plan, b, {0.6, 0.25, 0.6})) return std::nullopt;
    return FinishPads(rng, *plan, b, kFloatRises);
}

std::optional<Families::Made> Tower(uint64_t seed, int number) {
    using namespace floating;
    Rng rng(seed);
    auto spec = HopsSpec(rng, 3, 5);
    spec.wMin = 3.4, spec.wMax = 4.4, spec.hMin = -1.5, spec.hMax = 2.8;
    auto plan = RoutePlan::Make(rng, spec);
    if (!plan) return std::nullopt;
    PadLayout b = LayPads(rng, *plan, number);
    if (!AddPresses(rng, *plan, b, {0.7, 0.2, 0.4, 0.6, 1.0, 0.7})) return std::nullopt;
    if (b.level.data().blockData.size() < plan->pads.size() + 2) return std::nullopt;
    return FinishPads(rng, *plan, b, kFloatRises);
}

std::optional<Families::Made> Heave(uint64_t seed, int number) {
    using namespace floating;
    Rng rng(seed);
    auto spec = HopsSpec(rng, 5, 7);
    spec.wMin = 3, spec.wMax = 4.2, spec.pDouble = 0.2, spec.climb = 0.7;
    auto plan = RoutePlan::Make(rng, spec);
    if (!plan) return std::nullopt;
    PadLayout b = LayPads(rng, *plan, number);
    if (AddPresses(rng, *plan, b, {0.7, 0.3, 0.7}) < 2) return std::nullopt;
    AddSpareBlocks(rng, *plan, b, rng.Int(1, 2));
    return FinishPads(rng, *plan, b, kFloatRises);
}

}  // namespace levelgen
