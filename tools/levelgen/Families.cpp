#include "tools/levelgen/Families.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "tools/levelgen/FieldFamilies.h"
#include "tools/levelgen/FloatingFamilies.h"
#include "tools/levelgen/OrbitFamilies.h"
#include "tools/levelgen/RoutePlan.h"
#include "tools/levelgen/SpinnerFamilies.h"
#include "tools/levelgen/WallFamilies.h"

namespace levelgen {

using Sparkwell::Game::ReviveZoneMode;

namespace {

float F(double v) { return static_cast<float>(std::round(v * 100) / 100); }

// Pads in play order with colours that change from one to the next.
struct Built {
    LevelBuilder level;
    std::vector<int> padBlocks;  // block index of each pad
    int detour = -1;             // the hop before which the star route makes its side trip
    JumpArc detourOut;
};

int NextColor(Rng& rng, int previous) {
    int c = rng.Int(0, 4);
    return c == previous ? (c + 1) % 5 : c;
}

Built Lay(Rng& rng, const RoutePlan& plan, int number) {
    Built b{LevelBuilder(number), {}};
    const auto& start = plan.pads.front();
    b.level.Player(F(start.x), F(start.top + 3.5));
    int color = -1;
    for (const auto& p : plan.pads) {
        color = NextColor(rng, color);
        b.padBlocks.push_back(static_cast<int>(b.level.data().blockData.size()));
        b.level.Box(F(p.x), F(p.top - 0.5), F(p.w), 1, color);
    }
    return b;
}

BlockData& Pad(Built& b, size_t i) { return b.level.edit().blockData[b.padBlocks[i]]; }

// Two stars on the route (part-way along two flights) and one off it: above a side trip from a
// pad to an optional pad and back to where the player sat, which the fastest route skips. The
// side pad is level with the pad (a jump there and one back), or higher (a double jump up, timed
// so that the single jump down lands where the player took off).
bool AddStars(Rng& rng, RoutePlan& plan, Built& b) {
    std::vector<int> order;
    for (size_t i = 0; i < plan.hops.size(); ++i) order.push_back(static_cast<int>(i));
    for (size_t i = order.size(); i > 1; --i)
        std::swap(order[i - 1], order[rng.Int(0, static_cast<int>(i) - 1)]);
    bool found = false;
    // Trips from the pad each hop leaves (so never from the last pad).
    for (int h : order) {
        const auto& p = plan.pads[plan.hops[h].from];
        if (p.lift > 0) continue;  // a moving pad has no fixed spot to come back to
        const int first = rng.Chance(0.5) ? 1 : -1;
        for (int side : {first, -first}) {
            for (double rise : {0.0, 4.0, 4.6, 5.2, 5.8, 6.4}) {
                JumpArc out;
                out.side = side;
                out.from = {static_cast<float>(p.landX), static_cast<float>(p.top + JumpArc::kSitHeight)};
                double top = p.top + rise;
                JumpArc back;
                back.side = -side;
                std::optional<double> t1, t2;
                // Double jump up: the air tap that brings the drop back onto the take-off spot.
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
                // (Checked before the side pad is there: both flights end or start on it.)
                int from = plan.hops[h].from;
                if (!plan.FlightIsClear(out, *t1, from, -1) || !plan.FlightIsClear(back, *t2, -1, from))
                    continue;
                plan.extra.push_back(sidePad.rect());
                auto& opt = b.level.Box(F(x), F(top - 0.5), 2.6f, 1, rng.Int(0, 4));
                opt.mustBeListToWin = false;
                engine::Vector2 star = out.At(out.airTap > 0 ? out.airTap + JumpArc::kUp / JumpArc::kGravity
                                                             : JumpArc::kUp / JumpArc::kGravity);
                b.level.Star(F(star.x), F(star.y));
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
    int onRoute = 0;
    for (int h : order) {
        if (onRoute == 2) break;
        const auto& hop = plan.hops[h];
        engine::Vector2 s = hop.arc.At(hop.flight * 0.45);
        b.level.Star(F(s.x), F(s.y));
        ++onRoute;
    }
    return b.level.data().starData.size() == 3;
}

std::string Jump(int side, double airTap) {
    std::string s(1, side > 0 ? 'R' : 'L');
    if (airTap > 0) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "+%.2f", airTap);
        s += buf;
    }
    return s;
}

std::optional<Families::Made> Finish(Rng& rng, RoutePlan& plan, Built& b) {
    if (!AddStars(rng, plan, b)) return std::nullopt;
    Families::Made m{b.level, {}, {}};
    for (size_t i = 0; i < plan.hops.size(); ++i) {
        const auto& hop = plan.hops[i];
        std::string j = Jump(hop.arc.side, hop.arc.airTap);
        m.route += (i ? "," : "") + j;
        if (static_cast<int>(i) == b.detour)
            j = Jump(b.detourOut.side, b.detourOut.airTap) + "," + Jump(-b.detourOut.side, 0) + "," + j;
        m.starsRoute += (i ? "," : "") + j;
    }
    return m;
}

RoutePlan::Spec Spec(int hopsLo, int hopsHi, Rng& rng) {
    RoutePlan::Spec s;
    s.hops = rng.Int(hopsLo, hopsHi);
    return s;
}

// ---- jumps

std::optional<Families::Made> Hop(uint64_t seed, int number) {
    Rng rng(seed);
    auto spec = Spec(3, 5, rng);
    spec.wMin = 3.2, spec.wMax = 4.5;
    auto plan = RoutePlan::Make(rng, spec);
    if (!plan) return std::nullopt;
    Built b = Lay(rng, *plan, number);
    return Finish(rng, *plan, b);
}

std::optional<Families::Made> Climb(uint64_t seed, int number) {
    Rng rng(seed);
    auto spec = Spec(4, 7, rng);
    spec.wMin = 2.5, spec.wMax = 3.6, spec.climb = 0.8;
    auto plan = RoutePlan::Make(rng, spec);
    if (!plan) return std::nullopt;
    Built b = Lay(rng, *plan, number);
    return Finish(rng, *plan, b);
}

std::optional<Families::Made> Leap(uint64_t seed, int number) {
    Rng rng(seed);
    auto spec = Spec(4, 6, rng);
    spec.pDouble = 0.45, spec.wMin = 2.8, spec.wMax = 4;
    auto plan = RoutePlan::Make(rng, spec);
    if (!plan) return std::nullopt;
    if (std::none_of(plan->hops.begin(), plan->hops.end(), [](const auto& h) { return h.arc.airTap > 0; }))
        return std::nullopt;
    Built b = Lay(rng, *plan, number);
    return Finish(rng, *plan, b);
}

// ---- touching and optional blocks

// Blocks hung under a pad or stood at its outer end: lit through the pad, never landed on.
void AddTouching(Rng& rng, RoutePlan& plan, Built& b, double share) {
    for (size_t i = 1; i < plan.pads.size(); ++i) {
        if (!rng.Chance(share)) continue;
        const auto& p = plan.pads[i];
        double w = rng.Uniform(1, std::min(2.0, p.w - 0.5));
        double x = p.x + rng.Uniform(-(p.w - w) / 2, (p.w - w) / 2);
        Rect hang{x, p.top - 1 - 0.5, w / 2, 0.5};
        // Touching the pad is the point, so only the flights and other pads count here.
        bool clear = true;
        for (const auto& s : plan.flown)
            if (hang.Contains(s, 0.55)) clear = false;
        for (size_t k = 0; k < plan.pads.size(); ++k)
            if (k != i && hang.Overlaps(plan.pads[k].rect(), 0.6)) clear = false;
        if (!clear) continue;
        plan.extra.push_back(hang);
        auto& pad = Pad(b, i);
        b.level.Box(F(x), F(hang.cy), F(w), 1, pad.colorIdx);
    }
}

void AddDecoys(Rng& rng, RoutePlan& plan, Built& b, int count) {
    for (int n = 0, tries = 0; n < count && tries < 60; ++tries) {
        Rect r{rng.Uniform(-8, 8), rng.Uniform(2, plan.pads.back().top + 2), rng.Uniform(0.8, 1.5), 0.5};
        if (!plan.IsClear(r, 0.7)) continue;
        plan.extra.push_back(r);
        b.level.Box(F(r.cx), F(r.cy), F(2 * r.hx), 1, rng.Int(0, 4)).mustBeListToWin = false;
        ++n;
    }
}

std::optional<Families::Made> Cluster(uint64_t seed, int number) {
    Rng rng(seed);
    auto spec = Spec(3, 6, rng);
    spec.wMin = 3, spec.wMax = 4.2;
    auto plan = RoutePlan::Make(rng, spec);
    if (!plan) return std::nullopt;
    Built b = Lay(rng, *plan, number);
    AddTouching(rng, *plan, b, 0.6);
    if (b.level.data().blockData.size() == plan->pads.size()) return std::nullopt;
    return Finish(rng, *plan, b);
}

std::optional<Families::Made> Decoy(uint64_t seed, int number) {
    Rng rng(seed);
    auto spec = Spec(3, 6, rng);
    spec.wMin = 2.8, spec.wMax = 4;
    auto plan = RoutePlan::Make(rng, spec);
    if (!plan) return std::nullopt;
    Built b = Lay(rng, *plan, number);
    AddTouching(rng, *plan, b, 0.3);
    AddDecoys(rng, *plan, b, rng.Int(1, 3));
    return Finish(rng, *plan, b);
}

// ---- spikes

// Spikes under and beside the pads, and on the top away from where the player lands.
void AddSpikes(Rng& rng, const RoutePlan& plan, Built& b, double share) {
    for (size_t i = 1; i < plan.pads.size(); ++i) {
        if (!rng.Chance(share)) continue;
        const auto& p = plan.pads[i];
        auto& pad = Pad(b, i);
        Set::Spikes(pad.botSpikes);
        // The sides the route never passes: the flights reach a pad from above.
        if (rng.Chance(0.5)) Set::Spikes(pad.leftSpikes);
        if (rng.Chance(0.5)) Set::Spikes(pad.rightSpikes);
        // The top, outside 1.1 units either side of where the player lands.
        double usable = p.w - 0.4;
        double land = (p.landX - (p.x - p.w / 2) - 0.2) / usable;  // 0..1 along the top
        double gap = (1.1 + p.spread) / usable;
        if (land - gap > 0.2 && rng.Chance(0.6))
            Set::Spikes(pad.topSpikes, 0, F(land - gap));
        else if (land + gap < 0.8 && rng.Chance(0.6))
            Set::Spikes(pad.topSpikes, F(land + gap), 1);
    }
}

std::optional<Families::Made> Thorns(uint64_t seed, int number) {
    Rng rng(seed);
    auto spec = Spec(3, 6, rng);
    spec.wMin = 3.4, spec.wMax = 4.6, spec.pDouble = 0.15;
    auto plan = RoutePlan::Make(rng, spec);
    if (!plan) return std::nullopt;
    Built b = Lay(rng, *plan, number);
    AddSpikes(rng, *plan, b, 0.75);
    return Finish(rng, *plan, b);
}

// ---- bombs

// Pads that blow up a second after the player lands: the player must leave in time.
int AddBombs(Rng& rng, const RoutePlan& plan, Built& b, double share) {
    int bombs = 0;
    for (size_t i = 1; i + 1 < plan.pads.size(); ++i) {
        auto& pad = Pad(b, i);
        if (!rng.Chance(share) || pad.useMove || pad.shape != Sparkwell::Game::ShapeType::Box) continue;
        float w = pad.boxSize.x;
        Set::Explode(pad, {{0, 0.25f}, {F(w * 0.3), -0.25f}, {F(-w * 0.3), -0.25f}});
        pad.colorIdx = 2;
        ++bombs;
    }
    return bombs;
}

std::optional<Families::Made> Fuse(uint64_t seed, int number) {
    Rng rng(seed);
    auto spec = Spec(3, 6, rng);
    spec.wMin = 2.6, spec.wMax = 3.4;
    auto plan = RoutePlan::Make(rng, spec);
    if (!plan) return std::nullopt;
    Built b = Lay(rng, *plan, number);
    if (!AddBombs(rng, *plan, b, 0.5)) return std::nullopt;
    return Finish(rng, *plan, b);
}

// ---- circles and polygons

// Pads whose flat tops sit on bodies of other shapes.
int AddFacets(Rng& rng, const RoutePlan* plan, Built& b, double share) {
    int shaped = 0;
    for (size_t i = 1; i < plan->pads.size(); ++i) {
        if (!rng.Chance(share) || Pad(b, i).useExplode) continue;
        auto& pad = Pad(b, i);
        float hw = pad.boxSize.x / 2;
        // A flat top where the box's was, and a body of another shape below it.
        float depth = F(rng.Uniform(0.8, 1.4));
        std::vector<engine::Vector2> pts;
        switch (rng.Int(0, 2)) {
            case 0:
                pts = {{-hw, 0.5f}, {hw, 0.5f}, {F(hw * 0.5), 0.5f - depth}, {F(-hw * 0.5), 0.5f - depth}};
                break;
            case 1:
                pts = {{-hw, 0.5f}, {hw, 0.5f}, {0, 0.5f - depth - 0.4f}};
                break;
            default:
                pts = {{-hw, 0.5f},
                       {hw, 0.5f},
                       {hw, 0},
                       {F(hw * 0.4), 0.5f - depth},
                       {F(-hw * 0.4), 0.5f - depth},
                       {-hw, 0}};
        }
        Rect body{pad.position.x, pad.position.y + 0.5 - (depth + 0.4) / 2, hw, (depth + 0.4) / 2};
        bool clear = true;
        for (const auto& s : plan->flown)
            if (body.Contains(s, 0.5) && s.y < pad.position.y + 0.4) clear = false;
        if (!clear) continue;
        pad.shape = Sparkwell::Game::ShapeType::Polygon;
        pad.polygonPoints = pts;
        pad.boxSize = {};
        ++shaped;
    }
    return shaped;
}

std::optional<Families::Made> Facets(uint64_t seed, int number) {
    Rng rng(seed);
    auto spec = Spec(3, 6, rng);
    spec.wMin = 3, spec.wMax = 4.2;
    auto plan = RoutePlan::Make(rng, spec);
    if (!plan) return std::nullopt;
    Built b = Lay(rng, *plan, number);
    if (!AddFacets(rng, &*plan, b, 0.7)) return std::nullopt;
    return Finish(rng, *plan, b);
}

// ---- revive zones

bool AddReviveZones(Rng& rng, RoutePlan& plan, Built& b) {
    // A band of the level sends a fall back to a pad part-way up; below it, to the start.
    size_t mid = plan.pads.size() / 2;
    const auto& safe = plan.pads[mid];
    double lo = safe.top - 1, hi = plan.pads.back().top + 6;
    b.level.Zone({{-10, F(lo)}, {10, F(lo)}, {10, F(hi)}, {-10, F(hi)}}, ReviveZoneMode::SafeZone,
                 {F(safe.landX), F(safe.top)});
    // A spiked shelf under the first pads: a fall there is final.
    if (rng.Chance(0.5)) {
        const auto& p = plan.pads[1];
        Rect shelf{p.x, p.top - 4.5, 2, 0.5};
        if (plan.IsClear(shelf, 0.7)) {
            plan.extra.push_back(shelf);
            auto& s = b.level.Box(F(shelf.cx), F(shelf.cy), 4, 1, 2);
            s.mustBeListToWin = false;
            Set::Spikes(s.topSpikes);
            b.level.Zone({{F(p.x - 3), F(p.top - 6)},
                          {F(p.x + 3), F(p.top - 6)},
                          {F(p.x + 3), F(p.top - 3.5)},
                          {F(p.x - 3), F(p.top - 3.5)}},
                         ReviveZoneMode::NoRevive);
        }
    }
    return true;
}

std::optional<Families::Made> Haven(uint64_t seed, int number) {
    Rng rng(seed);
    auto spec = Spec(5, 7, rng);
    spec.wMin = 2.6, spec.wMax = 3.6, spec.pDouble = 0.2, spec.climb = 0.75;
    auto plan = RoutePlan::Make(rng, spec);
    if (!plan) return std::nullopt;
    Built b = Lay(rng, *plan, number);
    AddReviveZones(rng, *plan, b);
    return Finish(rng, *plan, b);
}

// ---- lifts

int AddLifts(Rng& rng, const RoutePlan* plan, Built& b, double share) {
    int lifts = 0;
    for (size_t i = 1; i + 1 < plan->pads.size(); ++i) {
        const auto& p = plan->pads[i];
        if (Pad(b, i).useExplode || Pad(b, i).shape != Sparkwell::Game::ShapeType::Box) continue;
        // A lift rises from where the player lands; the next hop leaves higher the longer the
        // player rides. Its column must stay clear of the pads above.
        double speed = rng.Uniform(1.2, 2.2);
        Rect column{p.x, p.top + 6, p.w / 2, 6};
        bool clear = true;
        for (size_t k = 0; k < plan->pads.size(); ++k)
            if (k != i && column.Overlaps(plan->pads[k].rect(), 0.5)) clear = false;
        if (!clear || !rng.Chance(share)) continue;
        Set::Move(Pad(b, i), {0, F(speed)});
        ++lifts;
    }
    return lifts;
}

// Lifts planned into the route: the hop after a lift leaves from where the lift has carried the
// player by the time it jumps.
int PlannedLifts(const RoutePlan& plan, Built& b) {
    int lifts = 0;
    for (size_t i = 0; i < plan.pads.size(); ++i)
        if (plan.pads[i].lift > 0) {
            Set::Move(Pad(b, i), {0, F(plan.pads[i].lift)});
            ++lifts;
        }
    return lifts;
}

std::optional<Families::Made> Lift(uint64_t seed, int number) {
    Rng rng(seed);
    auto spec = Spec(3, 5, rng);
    spec.wMin = 3, spec.wMax = 4, spec.pLift = 0.6;
    auto plan = RoutePlan::Make(rng, spec);
    if (!plan) return std::nullopt;
    Built b = Lay(rng, *plan, number);
    if (!PlannedLifts(*plan, b)) return std::nullopt;
    return Finish(rng, *plan, b);
}

// Lifts with spikes under them and beside them, and still pads spiked the same way.
std::optional<Families::Made> SpikedLift(uint64_t seed, int number) {
    Rng rng(seed);
    auto spec = Spec(3, 6, rng);
    spec.wMin = 3.2, spec.wMax = 4.4, spec.pLift = 0.6;
    auto plan = RoutePlan::Make(rng, spec);
    if (!plan) return std::nullopt;
    Built b = Lay(rng, *plan, number);
    if (!PlannedLifts(*plan, b)) return std::nullopt;
    AddSpikes(rng, *plan, b, 0.8);
    int spikedLifts = 0;
    for (size_t i = 0; i < plan->pads.size(); ++i)
        if (plan->pads[i].lift > 0 && Pad(b, i).botSpikes.useSpikes) ++spikedLifts;
    if (!spikedLifts) return std::nullopt;
    return Finish(rng, *plan, b);
}

// ---- combinations

// Bombs on the way to lifts and lifts between bombs.
std::optional<Families::Made> BombLift(uint64_t seed, int number) {
    Rng rng(seed);
    auto spec = Spec(4, 6, rng);
    spec.wMin = 3, spec.wMax = 4, spec.pLift = 0.4;
    auto plan = RoutePlan::Make(rng, spec);
    if (!plan) return std::nullopt;
    Built b = Lay(rng, *plan, number);
    if (!PlannedLifts(*plan, b) || !AddBombs(rng, *plan, b, 0.6)) return std::nullopt;
    return Finish(rng, *plan, b);
}

// Everything a static route can carry: touching blocks, spikes, bombs, shaped pads, a lift.
std::optional<Families::Made> Mixed(uint64_t seed, int number) {
    Rng rng(seed);
    auto spec = Spec(5, 7, rng);
    spec.wMin = 3, spec.wMax = 4.2, spec.pDouble = 0.2;
    auto plan = RoutePlan::Make(rng, spec);
    if (!plan) return std::nullopt;
    Built b = Lay(rng, *plan, number);
    int kinds = (AddLifts(rng, &*plan, b, 0.25) > 0) + (AddBombs(rng, *plan, b, 0.3) > 0) +
                (AddFacets(rng, &*plan, b, 0.3) > 0);
    AddSpikes(rng, *plan, b, 0.4);
    AddTouching(rng, *plan, b, 0.25);
    if (kinds < 2) return std::nullopt;
    return Finish(rng, *plan, b);
}

// A gauntlet with revive zones: a safe band part-way up, a spiked shelf where a fall is final.
std::optional<Families::Made> Havoc(uint64_t seed, int number) {
    Rng rng(seed);
    auto spec = Spec(5, 7, rng);
    spec.wMin = 3, spec.wMax = 4.2, spec.pDouble = 0.2, spec.climb = 0.75;
    auto plan = RoutePlan::Make(rng, spec);
    if (!plan) return std::nullopt;
    Built b = Lay(rng, *plan, number);
    int kinds = (AddLifts(rng, &*plan, b, 0.25) > 0) + (AddBombs(rng, *plan, b, 0.3) > 0) +
                (AddFacets(rng, &*plan, b, 0.25) > 0);
    AddSpikes(rng, *plan, b, 0.4);
    if (kinds < 1 || !AddReviveZones(rng, *plan, b)) return std::nullopt;
    return Finish(rng, *plan, b);
}

const std::vector<Families::Family> kFamilies = {
    {"hop", "jumps", "jump", Hop},
    {"climb", "jumps", "climb", Climb},
    {"leap", "jumps", "double-jump", Leap},
    {"ledge", "walls", "wall", WallFamilies::Ledge},
    {"shaft", "walls", "chimney", WallFamilies::Shaft},
    {"ghost", "walls", "vanishing-wall", WallFamilies::Ghost},
    {"ghost-lift", "walls", "vanishing-wall-lift", WallFamilies::GhostLift},
    {"cluster", "contact", "touching", Cluster},
    {"decoy", "contact", "optional", Decoy},
    {"lift", "movers", "lift", Lift},
    {"facets", "shapes", "polygon", Facets},
    {"thorns", "spikes", "spikes", Thorns},
    {"fuse", "bombs", "bomb", Fuse},
    {"haven", "revive", "safe-zone", Haven},
    {"spiked-lift", "moving-spikes", "spiked-mover", SpikedLift},
    {"bomb-lift", "combos", "bomb-mover", BombLift},
    {"mixed", "gauntlets", "gauntlet", Mixed},
    {"havoc", "gauntlets", "revive-gauntlet", Havoc},
    {"press", "floating", "dynamic", Press},
    {"heave", "floating", "dynamic", Heave},
    {"tower", "floating", "dynamic", Tower},
    {"whirl", "spinners", "spinner", Whirl},
    {"carousel", "spinners", "spinner", Carousel},
    {"well", "fields", "attract", FieldFamilies::Well},
    {"gust", "fields", "repel", FieldFamilies::Gust},
    {"snare", "fields", "field-spikes", FieldFamilies::Snare},
    {"swing", "orbits", "orbit", Swing},
    {"gyre", "orbits", "spinner-orbit", Gyre},
};

}  // namespace

const std::vector<Families::Family>& Families::All() { return kFamilies; }

const Families::Family* Families::Find(std::string_view family) {
    for (const Family& f : kFamilies)
        if (family == f.name) return &f;
    return nullptr;
}

std::string Families::NameOf(const Family& f, uint64_t seed) {
    return std::string(f.name) + "-" + std::to_string(seed);
}

std::optional<Families::Made> Families::Build(std::string_view name, int number) {
    size_t dash = name.rfind('-');
    if (dash == std::string_view::npos) return std::nullopt;
    const Family* f = Find(name.substr(0, dash));
    uint64_t seed = 0;
    auto digits = name.substr(dash + 1);
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), seed);
    if (!f || ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return f->make(seed, number);
}

}  // namespace levelgen
