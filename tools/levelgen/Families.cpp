/*
 * Builds a level from a family name and a seed through a table that pairs each family with a make
 * function. The functions written here take one path: seed an Rng, plan a route, lay a box per
 * pad, change or add blocks, then let FinishPads place the stars and write the routes. One Rng
 * runs through these steps, so adding or moving a draw changes what later steps get. A failed
 * plan, or a level without the feature a family insists on, returns nothing.
 */
#include "tools/levelgen/Families.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "tools/levelgen/FamilyKit.h"
#include "tools/levelgen/FieldFamilies.h"
#include "tools/levelgen/FloatingFamilies.h"
#include "tools/levelgen/OrbitFamilies.h"
#include "tools/levelgen/RoutePlan.h"
#include "tools/levelgen/SpinnerFamilies.h"
#include "tools/levelgen/WallFamilies.h"

namespace levelgen {

using Sparkwell::Game::ReviveZoneMode;

namespace {

// ---- jumps

std::optional<Families::Made> Hop(uint64_t seed, int number) {
    Rng rng(seed);
    auto spec = HopsSpec(rng, 3, 5);
    spec.wMin = 3.2, spec.wMax = 4.5;
    auto plan = RoutePlan::Make(rng, spec);
    if (!plan) return std::nullopt;
    PadLayout b = LayPads(rng, *plan, number);
    return FinishPads(rng, *plan, b);
}

std::optional<Families::Made> Climb(uint64_t seed, int number) {
    Rng rng(seed);
    auto spec = HopsSpec(rng, 4, 7);
    spec.wMin = 2.5, spec.wMax = 3.6, spec.climb = 0.8;
    auto plan = RoutePlan::Make(rng, spec);
    if (!plan) return std::nullopt;
    PadLayout b = LayPads(rng, *plan, number);
    return FinishPads(rng, *plan, b);
}

std::optional<Families::Made> Leap(uint64_t seed, int number) {
    Rng rng(seed);
    auto spec = HopsSpec(rng, 4, 6);
    spec.pDouble = 0.45, spec.wMin = 2.8, spec.wMax = 4;
    auto plan = RoutePlan::Make(rng, spec);
    if (!plan) return std::nullopt;
    // The plan may come out with single jumps alone, whatever pDouble is; a seed without at least
    // one second tap is refused.
    if (std::none_of(plan->hops.begin(), plan->hops.end(), [](const auto& h) { return h.arc.airTap > 0; }))
        return std::nullopt;
    PadLayout b = LayPads(rng, *plan, number);
    return FinishPads(rng, *plan, b);
}

// ---- touching and optional blocks

// Blocks hung under a pad or stood at its outer end: lit through the pad, never landed on.
void AddTouching(Rng& rng, RoutePlan& plan, PadLayout& b, double share) {
    for (size_t i = 1; i < plan.pads.size(); ++i) {
        if (!rng.Chance(share)) continue;
        const auto& p = plan.pads[i];
        // The upper bound keeps the block at least 0.5 narrower than its pad; a pad under 1.5 wide
        // would turn the range upside down.
        double w = rng.Uniform(1, std::min(2.0, p.w - 0.5));
        // The offset keeps the block within the pad's ends: 1.5 wide under a pad 3 wide, it moves
        // at most 0.75 either way.
        double x = p.x + rng.Uniform(-(p.w - w) / 2, (p.w - w) / 2);
        // Pads are 1 tall, so the block's top meets the pad's underside: with the pad's top at 4
        // the pad fills 3 to 4 and the block 2 to 3.
        Rect hang{x, p.top - 1 - 0.5, w / 2, 0.5};
        // Touching the pad is the point, so only the flights and other pads count here.
        bool clear = true;
        for (const auto& s : plan.flown)
            if (hang.Contains(s, 0.55)) clear = false;
        for (size_t k = 0; k < plan.pads.size(); ++k)
            if (k != i && hang.Overlaps(plan.pads[k].rect(), 0.6)) clear = false;
        if (!clear) continue;
        plan.extra.push_back(hang);
        auto& pad = b.Pad(i);
        b.level.Box(CentF(x), CentF(hang.cy), CentF(w), 1, pad.colorIdx);
    }
}

std::optional<Families::Made> Cluster(uint64_t seed, int number) {
    Rng rng(seed);
    auto spec = HopsSpec(rng, 3, 6);
    spec.wMin = 3, spec.wMax = 4.2;
    auto plan = RoutePlan::Make(rng, spec);
    if (!plan) return std::nullopt;
    PadLayout b = LayPads(rng, *plan, number);
    AddTouching(rng, *plan, b, 0.6);
    // LayPads adds one block per pad, so equal counts mean that no touching block found room and
    // the level would be a plain hop route.
    if (b.level.data().blockData.size() == plan->pads.size()) return std::nullopt;
    return FinishPads(rng, *plan, b);
}

std::optional<Families::Made> Decoy(uint64_t seed, int number) {
    Rng rng(seed);
    auto spec = HopsSpec(rng, 3, 6);
    spec.wMin = 2.8, spec.wMax = 4;
    auto plan = RoutePlan::Make(rng, spec);
    if (!plan) return std::nullopt;
    PadLayout b = LayPads(rng, *plan, number);
    // Unlike Cluster, nothing is counted afterwards: a seed passes even when neither this step nor
    // the next one finds room for a block.
    AddTouching(rng, *plan, b, 0.3);
    AddSpareBlocks(rng, *plan, b, rng.Int(1, 3));
    return FinishPads(rng, *plan, b);
}

// ---- spikes

// Spikes under and beside the pads, and on the top away from where the player lands.
void AddSpikes(Rng& rng, const RoutePlan& plan, PadLayout& b, double share) {
    for (size_t i = 1; i < plan.pads.size(); ++i) {
        if (!rng.Chance(share)) continue;
        const auto& p = plan.pads[i];
        auto& pad = b.Pad(i);
        // Every pad picked here gets its underside spiked, while the other faces depend on further
        // rolls. SpikedLift relies on this when it looks for spiked lifts by their bottom spikes.
        Set::Spikes(pad.botSpikes);
        // The sides the route never passes: the flights reach a pad from above.
        if (rng.Chance(0.5)) Set::Spikes(pad.leftSpikes);
        if (rng.Chance(0.5)) Set::Spikes(pad.rightSpikes);
        // The top, outside 1.1 units either side of where the player lands.
        double usable = p.w - 0.4;
        // Spike ranges are fractions of the top less 0.2 at each end. A pad 4.8 wide has 4.4
        // usable; landing in its middle with no spread gives land 0.5 and gap 0.25, so spikes may
        // cover 0 to 0.25 or 0.75 to 1.
        double land = (p.landX - (p.x - p.w / 2) - 0.2) / usable;  // 0..1 along the top
        double gap = (1.1 + p.spread) / usable;
        // One end at most is spiked. The right end gets its roll when the left has no room or
        // loses its own, and a strip of 0.2 or less is not worth placing.
        if (land - gap > 0.2 && rng.Chance(0.6))
            Set::Spikes(pad.topSpikes, 0, CentF(land - gap));
        else if (land + gap < 0.8 && rng.Chance(0.6))
            Set::Spikes(pad.topSpikes, CentF(land + gap), 1);
    }
}

std::optional<Families::Made> Thorns(uint64_t seed, int number) {
    Rng rng(seed);
    auto spec = HopsSpec(rng, 3, 6);
    spec.wMin = 3.4, spec.wMax = 4.6, spec.pDouble = 0.15;
    auto plan = RoutePlan::Make(rng, spec);
    if (!plan) return std::nullopt;
    PadLayout b = LayPads(rng, *plan, number);
    AddSpikes(rng, *plan, b, 0.75);
    return FinishPads(rng, *plan, b);
}

// ---- bombs

// Pads that blow up a second after the player lands: the player must leave in time.
int AddBombs(Rng& rng, const RoutePlan& plan, PadLayout& b, double share) {
    int bombs = 0;
    // Both ends of the route stay whole: the loop starts after the start pad and stops before the
    // last one.
    for (size_t i = 1; i + 1 < plan.pads.size(); ++i) {
        auto& pad = b.Pad(i);
        // The roll comes first so that it is drawn for each pad, whether or not the pad can take a
        // bomb. Moving pads are passed over, so lifts must be set before this runs; shaped pads
        // are too, since their boxSize has been cleared and the offsets below need a width.
        if (!rng.Chance(share) || pad.useMove || pad.shape != Sparkwell::Game::ShapeType::Box) continue;
        float w = pad.boxSize.x;
        // The offsets scale with the pad: 3 wide, they are 0 and 0.9 to either side.
        Set::Explode(pad, {{0, 0.25f}, {CentF(w * 0.3), -0.25f}, {CentF(-w * 0.3), -0.25f}});
        // Replaces the colour LayPads chose, so all bombs look alike, even when two neighbours
        // then share the colour.
        pad.colorIdx = 2;
        ++bombs;
    }
    return bombs;
}

std::optional<Families::Made> Fuse(uint64_t seed, int number) {
    Rng rng(seed);
    auto spec = HopsSpec(rng, 3, 6);
    spec.wMin = 2.6, spec.wMax = 3.4;
    auto plan = RoutePlan::Make(rng, spec);
    if (!plan) return std::nullopt;
    PadLayout b = LayPads(rng, *plan, number);
    if (!AddBombs(rng, *plan, b, 0.5)) return std::nullopt;
    return FinishPads(rng, *plan, b);
}

// ---- circles and polygons

// Pads whose flat tops sit on bodies of other shapes.
int AddFacets(Rng& rng, const RoutePlan* plan, PadLayout& b, double share) {
    int shaped = 0;
    for (size_t i = 1; i < plan->pads.size(); ++i) {
        // Bombs keep their box, because their offsets were worked out from its width. Moving pads
        // are not excluded, so a lift can be given a shape.
        if (!rng.Chance(share) || b.Pad(i).useExplode) continue;
        auto& pad = b.Pad(i);
        float hw = pad.boxSize.x / 2;
        // A flat top where the box's was, and a body of another shape below it.
        float depth = CentF(rng.Uniform(0.8, 1.4));
        std::vector<engine::Vector2> pts;
        switch (rng.Int(0, 2)) {
            case 0:
                // Points are relative to the block's centre, with the old top at 0.5. For hw 1.5
                // and depth 1 the top runs from -1.5 to 1.5 at 0.5 and the bottom from -0.75 to
                // 0.75 at -0.5.
                pts = {{-hw, 0.5f},
                       {hw, 0.5f},
                       {CentF(hw * 0.5), 0.5f - depth},
                       {CentF(-hw * 0.5), 0.5f - depth}};
                break;
            case 1:
                // The triangle's tip goes 0.4 deeper than the other two bodies, which is why the
                // clearance box below adds 0.4 to the depth.
                pts = {{-hw, 0.5f}, {hw, 0.5f}, {0, 0.5f - depth - 0.4f}};
                break;
            default:
                // Straight sides for the upper half unit, then a taper to a bottom 0.4 times as
                // wide as the top.
                pts = {{-hw, 0.5f},
                       {hw, 0.5f},
                       {hw, 0},
                       {CentF(hw * 0.4), 0.5f - depth},
                       {CentF(-hw * 0.4), 0.5f - depth},
                       {-hw, 0}};
        }
        // One box that holds whichever body was drawn: from the pad's top down by depth + 0.4.
        // Flight points higher than 0.4 above the centre are let through, since the route has to
        // come down on this very top.
        Rect body{pad.position.x, pad.position.y + 0.5 - (depth + 0.4) / 2, hw, (depth + 0.4) / 2};
        bool clear = true;
        for (const auto& s : plan->flown)
            if (body.Contains(s, 0.5) && s.y < pad.position.y + 0.4) clear = false;
        if (!clear) continue;
        // Shape, points and size change together. AddBombs and AddLifts recognise a reshaped pad
        // by its shape and leave it alone.
        pad.shape = Sparkwell::Game::ShapeType::Polygon;
        pad.polygonPoints = pts;
        pad.boxSize = {};
        ++shaped;
    }
    return shaped;
}

std::optional<Families::Made> Facets(uint64_t seed, int number) {
    Rng rng(seed);
    auto spec = HopsSpec(rng, 3, 6);
    spec.wMin = 3, spec.wMax = 4.2;
    auto plan = RoutePlan::Make(rng, spec);
    if (!plan) return std::nullopt;
    PadLayout b = LayPads(rng, *plan, number);
    if (!AddFacets(rng, &*plan, b, 0.7)) return std::nullopt;
    return FinishPads(rng, *plan, b);
}

// ---- revive zones

bool AddReviveZones(Rng& rng, RoutePlan& plan, PadLayout& b) {
    // A band of the level sends a fall back to a pad part-way up; below it, to the start.
    size_t mid = plan.pads.size() / 2;
    const auto& safe = plan.pads[mid];
    // The band starts at the underside of the middle pad and ends 6 above the last pad's top, so
    // falls from the upper half pass through it.
    double lo = safe.top - 1, hi = plan.pads.back().top + 6;
    b.level.Zone({{-10, CentF(lo)}, {10, CentF(lo)}, {10, CentF(hi)}, {-10, CentF(hi)}},
                 ReviveZoneMode::SafeZone, {CentF(safe.landX), CentF(safe.top)});
    // A spiked shelf under the first pads: a fall there is final.
    if (rng.Chance(0.5)) {
        const auto& p = plan.pads[1];
        // The shelf is 4 wide and its surface lies 4 below the pad's top. With that top at 6 it
        // fills 1 to 2, and the zone below spans 0 to 2.5, so it reaches half a unit above the
        // spikes.
        Rect shelf{p.x, p.top - 4.5, 2, 0.5};
        if (plan.IsClear(shelf, 0.7)) {
            plan.extra.push_back(shelf);
            auto& s = b.level.Box(CentF(shelf.cx), CentF(shelf.cy), 4, 1, 2);
            // The route never touches the shelf, so requiring it to be lit would make the level
            // impossible to finish.
            s.mustBeListToWin = false;
            Set::Spikes(s.topSpikes);
            b.level.Zone({{CentF(p.x - 3), CentF(p.top - 6)},
                          {CentF(p.x + 3), CentF(p.top - 6)},
                          {CentF(p.x + 3), CentF(p.top - 3.5)},
                          {CentF(p.x - 3), CentF(p.top - 3.5)}},
                         ReviveZoneMode::NoRevive);
        }
    }
    return true;
}

std::optional<Families::Made> Haven(uint64_t seed, int number) {
    Rng rng(seed);
    auto spec = HopsSpec(rng, 5, 7);
    spec.wMin = 2.6, spec.wMax = 3.6, spec.pDouble = 0.2, spec.climb = 0.75;
    auto plan = RoutePlan::Make(rng, spec);
    if (!plan) return std::nullopt;
    PadLayout b = LayPads(rng, *plan, number);
    AddReviveZones(rng, *plan, b);
    return FinishPads(rng, *plan, b);
}

// ---- lifts

int AddLifts(Rng& rng, const RoutePlan* plan, PadLayout& b, double share) {
    int lifts = 0;
    for (size_t i = 1; i + 1 < plan->pads.size(); ++i) {
        const auto& p = plan->pads[i];
        // Tested before any draw, so a bomb or a shaped pad uses up none of the seed's numbers
        // here.
        if (b.Pad(i).useExplode || b.Pad(i).shape != Sparkwell::Game::ShapeType::Box) continue;
        // A lift rises from where the player lands; the next hop leaves higher the longer the
        // player rides. Its column must stay clear of the pads above.
        double speed = rng.Uniform(1.2, 2.2);
        // The column is as wide as the pad and runs from its top to 12 above: for a top at 5, from
        // 5 to 17.
        Rect column{p.x, p.top + 6, p.w / 2, 6};
        bool clear = true;
        for (size_t k = 0; k < plan->pads.size(); ++k)
            if (k != i && column.Overlaps(plan->pads[k].rect(), 0.5)) clear = false;
        // A blocked column skips the roll, though its speed has been drawn already. The draws thus
        // depend on the pads' layout as well as on their number.
        if (!clear || !rng.Chance(share)) continue;
        Set::Move(b.Pad(i), {0, CentF(speed)});
        ++lifts;
    }
    return lifts;
}

// Lifts planned into the route: the hop after a lift leaves from where the lift has carried the
// player by the time it jumps.
int PlannedLifts(const RoutePlan& plan, PadLayout& b) {
    // Takes no Rng: which pads rise and how fast was settled in the plan, and the hops were
    // computed for those speeds. Changing a speed here would part the level from its route.
    int lifts = 0;
    for (size_t i = 0; i < plan.pads.size(); ++i)
        if (plan.pads[i].lift > 0) {
            Set::Move(b.Pad(i), {0, CentF(plan.pads[i].lift)});
            ++lifts;
        }
    return lifts;
}

std::optional<Families::Made> Lift(uint64_t seed, int number) {
    Rng rng(seed);
    auto spec = HopsSpec(rng, 3, 5);
    spec.wMin = 3, spec.wMax = 4, spec.pLift = 0.6;
    auto plan = RoutePlan::Make(rng, spec);
    if (!plan) return std::nullopt;
    PadLayout b = LayPads(rng, *plan, number);
    // pLift is a chance, so a plan may hold no lift at all; such a seed is refused.
    if (!PlannedLifts(*plan, b)) return std::nullopt;
    return FinishPads(rng, *plan, b);
}

// Lifts with spikes under them and beside them, and still pads spiked the same way.
std::optional<Families::Made> SpikedLift(uint64_t seed, int number) {
    Rng rng(seed);
    auto spec = HopsSpec(rng, 3, 6);
    spec.wMin = 3.2, spec.wMax = 4.4, spec.pLift = 0.6;
    auto plan = RoutePlan::Make(rng, spec);
    if (!plan) return std::nullopt;
    PadLayout b = LayPads(rng, *plan, number);
    if (!PlannedLifts(*plan, b)) return std::nullopt;
    AddSpikes(rng, *plan, b, 0.8);
    // The spikes fall on pads at random, so they may all have missed the lifts. At least one lift
    // must carry them, or the level lacks what the family is for.
    int spikedLifts = 0;
    for (size_t i = 0; i < plan->pads.size(); ++i)
        if (plan->pads[i].lift > 0 && b.Pad(i).botSpikes.useSpikes) ++spikedLifts;
    if (!spikedLifts) return std::nullopt;
    return FinishPads(rng, *plan, b);
}

// ---- combinations

// Bombs on the way to lifts and lifts between bombs.
std::optional<Families::Made> BombLift(uint64_t seed, int number) {
    Rng rng(seed);
    auto spec = HopsSpec(rng, 4, 6);
    spec.wMin = 3, spec.wMax = 4, spec.pLift = 0.4;
    auto plan = RoutePlan::Make(rng, spec);
    if (!plan) return std::nullopt;
    PadLayout b = LayPads(rng, *plan, number);
    // Lifts must come first: AddBombs passes over moving pads and would otherwise put bombs on
    // pads that are about to rise. Without a lift the bombs are not even tried.
    if (!PlannedLifts(*plan, b) || !AddBombs(rng, *plan, b, 0.6)) return std::nullopt;
    return FinishPads(rng, *plan, b);
}

// Everything a static route can carry: touching blocks, spikes, bombs, shaped pads, a lift.
std::optional<Families::Made> Mixed(uint64_t seed, int number) {
    Rng rng(seed);
    auto spec = HopsSpec(rng, 5, 7);
    spec.wMin = 3, spec.wMax = 4.2, spec.pDouble = 0.2;
    auto plan = RoutePlan::Make(rng, spec);
    if (!plan) return std::nullopt;
    PadLayout b = LayPads(rng, *plan, number);
    // Each comparison counts as 0 or 1, so this is the number of different features, not of
    // changed pads: three bombs and nothing else give 1, which is too few below.
    int kinds = (AddLifts(rng, &*plan, b, 0.25) > 0) + (AddBombs(rng, *plan, b, 0.3) > 0) +
                (AddFacets(rng, &*plan, b, 0.3) > 0);
    AddSpikes(rng, *plan, b, 0.4);
    // Neither spikes nor touching blocks count towards the two kinds the family asks for.
    AddTouching(rng, *plan, b, 0.25);
    if (kinds < 2) return std::nullopt;
    return FinishPads(rng, *plan, b);
}

// A gauntlet with revive zones: a safe band part-way up, a spiked shelf where a fall is final.
std::optional<Families::Made> Havoc(uint64_t seed, int number) {
    Rng rng(seed);
    auto spec = HopsSpec(rng, 5, 7);
    spec.wMin = 3, spec.wMax = 4.2, spec.pDouble = 0.2, spec.climb = 0.75;
    auto plan = RoutePlan::Make(rng, spec);
    if (!plan) return std::nullopt;
    PadLayout b = LayPads(rng, *plan, number);
    int kinds = (AddLifts(rng, &*plan, b, 0.25) > 0) + (AddBombs(rng, *plan, b, 0.3) > 0) +
                (AddFacets(rng, &*plan, b, 0.25) > 0);
    AddSpikes(rng, *plan, b, 0.4);
    // The zones are added only once the level has a lift, a bomb or a shaped pad; one kind is
    // enough here, against two in Mixed.
    if (kinds < 1 || !AddReviveZones(rng, *plan, b)) return std::nullopt;
    return FinishPads(rng, *plan, b);
}

// Fields follow Families::Family: name, chapter, mechanic, make. The name is the part before the
// seed in a manifest name, so renaming a row orphans the levels listed under it. Names may hold
// dashes but must differ, as Find returns the first match.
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

// The inverse of Build's parsing: the seed is written in plain decimal, so the name leads back to
// the same family and seed.
std::string Families::NameOf(const Family& f, uint64_t seed) {
    return std::string(f.name) + "-" + std::to_string(seed);
}

std::optional<Families::Made> Families::Build(std::string_view name, int number) {
    // Splits at the last dash because family names have dashes too: "ghost-lift-12" is family
    // "ghost-lift" with seed 12.
    size_t dash = name.rfind('-');
    if (dash == std::string_view::npos) return std::nullopt;
    const Family* f = Find(name.substr(0, dash));
    uint64_t seed = 0;
    auto digits = name.substr(dash + 1);
    // from_chars must use up the whole rest of the name. "hop-" has no digits, "hop-12x" stops
    // early and a seed beyond 64 bits is out of range, so all three give nothing. Leading zeros
    // pass: "hop-007" is the level of "hop-7".
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), seed);
    if (!f || ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return f->make(seed, number);
}

}  // namespace levelgen
