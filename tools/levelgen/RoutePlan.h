#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "tools/levelgen/JumpArc.h"

namespace levelgen {

// Deterministic numbers from a seed (splitmix64), the same on every platform and compiler.
class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E5ull) {}
    uint64_t Next();
    double Uniform(double lo, double hi);
    int Int(int lo, int hi);  // lo..hi inclusive
    bool Chance(double p) { return Uniform(0, 1) < p; }

private:
    uint64_t state_;
};

// A rectangle by centre and half sizes.
struct Rect {
    double cx, cy, hx, hy;
    bool Contains(engine::Vector2 p, double margin) const;
    bool Overlaps(const Rect& o, double margin) const;
};

// A route of flat pads the player lights one after another, planned with the jump arcs so that
// every hop lands near the middle of its pad and no flight passes through another pad.
struct RoutePlan {
    struct Pad {
        double x, top, w;
        double landX;       // where the player comes to sit on it
        double lift = 0;    // upward speed once landed on (a lift), 0 for a still pad
        double spread = 0;  // how far the landing moves with an air tap 0.06 s early or late
        Rect rect() const { return {x, top - 0.5, w / 2, 0.5}; }
    };
    struct Hop {
        int from, to;
        JumpArc arc;
        double flight;  // seconds until it lands
    };
    struct Spec {
        int hops = 4;
        double pDouble = 0;         // chance that a hop is a double jump
        double wMin = 3, wMax = 4;  // pad widths
        double hMin = -2.5, hMax = 3.6;
        double climb = 0.6;  // chance that a single hop goes up
        double xMin = -9.5, xMax = 9.5, topMax = 31;
        // Chance that a pad between the first and the last is a lift, its speeds, and how long the
        // player rides it before the next jump (the wait `curve route` taps with).
        double pLift = 0, liftMin = 1.2, liftMax = 2, liftWait = 0.61;
    };

    std::vector<Pad> pads;
    std::vector<Hop> hops;
    std::vector<engine::Vector2> flown;  // sampled centres of every flight
    std::vector<Rect> extra;             // other solid things placed since (decorations)

    // Nothing when the seed gave no route that fits (the caller tries another seed).
    static std::optional<RoutePlan> Make(Rng& rng, const Spec& spec);

    // Whether a rectangle can be added: clear of the pads, of every flight and of earlier extras.
    bool IsClear(const Rect& r, double margin = 0.55) const;
    // Whether a flight is clear of the pads (other than the one it leaves and the one it lands on)
    // and the extras.
    bool FlightIsClear(const JumpArc& arc, double flight, int from, int to) const;
    std::vector<engine::Vector2> Samples(const JumpArc& arc, double flight) const;
};

}  // namespace levelgen
