#pragma once
#include <optional>
#include <string>
#include <vector>

#include "tools/levelgen/Families.h"
#include "tools/levelgen/JumpArc.h"
#include "tools/levelgen/RoutePlan.h"

namespace levelgen {

// The steps every family shares. Each one draws from the seed's numbers in a fixed order, so a
// change to any of them changes the levels of every family that calls it.

// Positions and sizes go into the level files to the hundredth.
double Cent(double v);
inline float CentF(double v) { return static_cast<float>(Cent(v)); }

// One of the five block colours, other than the previous pad's (-1 for the first).
int NextColor(Rng& rng, int previous);

template <class T>
void Shuffle(Rng& rng, std::vector<T>& v) {
    for (size_t i = v.size(); i > 1; --i) std::swap(v[i - 1], v[rng.Int(0, static_cast<int>(i) - 1)]);
}
// 0 .. n-1 in a random order.
std::vector<int> ShuffledIndices(Rng& rng, size_t n);

// One jump of a planned route as `curve route` reads it: the side, "~W" when the player waits W
// seconds on the block first (a ride), "+S" for a second tap S seconds into the flight.
std::string JumpText(int side, double airTap = 0, double wait = 0);
// The fastest route (the jumps in order) and the star route: the same with `trip` (the side
// trip's jumps, comma-separated) before jump `detour`.
void SetRoutes(Families::Made& m, const std::vector<std::string>& jumps, int detour, const std::string& trip);

// A side trip for the off-route star: from where the player sits on a pad to an optional pad
// `rise` higher and straight back to the same spot. Level: a jump there and one back. Higher: a
// double jump up, its air tap timed so that the single jump down lands within 0.08 of the take-off.
struct SideTrip {
    JumpArc out, back;
    double outFlight, backFlight;  // seconds until each lands
    // The top of the jump out, where its star goes.
    engine::Vector2 Apex() const;
};
std::optional<SideTrip> PlanSideTrip(double landX, double padTop, int side, double rise);

// ---- families on a RoutePlan of flat pads

// A route of `hopsLo` to `hopsHi` hops; the family sets the rest.
RoutePlan::Spec HopsSpec(Rng& rng, int hopsLo, int hopsHi);

// The level of a planned route: its pads in play order, colours changing from one to the next.
struct PadLayout {
    LevelBuilder level;
    std::vector<int> padBlocks;  // block index of each pad
    std::vector<bool> floats;    // pads made dynamic: they sink when landed on
    int detour = -1;             // the hop before which the star route makes its side trip
    JumpArc detourOut;
    BlockData& Pad(size_t i) { return level.edit().blockData[padBlocks[i]]; }
};
PadLayout LayPads(Rng& rng, const RoutePlan& plan, int number);

// Optional blocks off the route, clear of everything: they read like pads but need not be lit.
void AddSpareBlocks(Rng& rng, RoutePlan& plan, PadLayout& b, int count);

// The heights the side trip's pad is tried at, above the pad it leaves.
inline const std::vector<double> kTripRises = {0.0, 4.0, 4.6, 5.2, 5.8, 6.4};

// Three stars, then the routes. Two stars sit part-way along two flights (from still pads first:
// a floating pad starts its flight lower), one above a side trip from a still pad to an optional
// pad and back, which the fastest route skips. Nothing when no trip fits.
std::optional<Families::Made> FinishPads(Rng& rng, RoutePlan& plan, PadLayout& b,
                                         const std::vector<double>& rises = kTripRises);

}  // namespace levelgen
