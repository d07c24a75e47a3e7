#include "tools/levelgen/FieldFamilies.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "tools/levelgen/FamilyKit.h"
#include "tools/levelgen/FieldFlight.h"
#include "tools/levelgen/RoutePlan.h"

namespace levelgen {

using engine::Vector2;

// Named rather than anonymous: the unity build puts this file beside Families.cpp.
namespace fieldplan {

using Field = FieldFlight::Field;

struct Solid {
    double x, top, w;
    bool onRoute;       // a pad the route must light
    double radius = 0;  // its field, when it has one
    double power = 0;
    Rect rect() const { return {x, top - 0.5, w / 2, 0.5}; }
};

struct Jump {
    int side = 1;
    double airTap = 0;
};

// One flight and what it first touches.
struct Landing {
    int solid = -1;  // -1: nothing (a fall)
    Vector2 at;      // centre at the touch
    bool onTop = false;
    std::vector<Vector2> path;
};

double Distance(Vector2 c, const Rect& r) {
    double dx = std::max(0.0, std::abs(c.x - r.cx) - r.hx), dy = std::max(0.0, std::abs(c.y - r.cy) - r.hy);
    return std::sqrt(dx * dx + dy * dy);
}

struct Planner {
    Rng& rng;
    std::vector<Solid> solids;
    std::vector<Vector2> flown;  // every planned flight, for keeping new blocks out of the way

    std::vector<Field> FieldsOf(const std::vector<int>& lit) const {
        std::vector<Field> out;
        for (int i : lit)
            if (solids[i].radius > 0)
                out.push_back({solids[i].x, solids[i].top - 0.5, solids[i].radius, solids[i].power});
        return out;
    }

    // The player is on `from` at take-off and touches it again only after it was clear of it.
    Landing Fly(Vector2 at, int from, const Jump& j, const std::vector<int>& lit) const {
        Landing l;
        l.path = FieldFlight::Fly(at, j.side, j.airTap, j.side, FieldsOf(lit), 2.6);
        bool clear = false;
        for (size_t k = 1; k < l.path.size(); ++k) {
            Vector2 c = l.path[k];
            if (c.y < -30) break;
            for (size_t i = 0; i < solids.size(); ++i) {
                double d = Distance(c, solids[i].rect());
                if (static_cast<int>(i) == from && !clear) continue;
                if (d <= FieldFlight::kRadius + 0.01) {
                    const Solid& s = solids[i];
                    l.solid = static_cast<int>(i);
                    // Steps fall up to 0.4 a step: came from above the top, and sits where the
                    // centre passed the sitting height.
                    Vector2 p = l.path[k - 1];
                    double f = p.y > c.y
                                   ? std::clamp((p.y - (s.top + FieldFlight::kSit)) / (p.y - c.y), 0.0, 1.0)
                                   : 1;
                    l.at = {static_cast<float>(p.x + f * (c.x - p.x)),
                            static_cast<float>(s.top + FieldFlight::kSit)};
                    l.onTop = p.y >= s.top + 0.45 && std::abs(l.at.x - s.x) <= s.w / 2 - 0.3;
                    if (!l.onTop) l.at = c;
                    l.path.resize(k + 1);
                    return l;
                }
            }
            if (from >= 0 && Distance(c, solids[from].rect()) > 0.9) clear = true;
        }
        l.path.clear();
        return l;
    }

    // Lands on the top of `to` near `x` with the air tap 0.07 s early or late as well (the
    // solver's window of 0.15 s; its spot check allows 1.2 units).
    bool Robust(Vector2 at, int from, const Jump& j, const std::vector<int>& lit, int to, double x) const {
        if (j.airTap <= 0) return true;
        for (double d : {-0.07, 0.07}) {
            Jump v = j;
            v.airTap += d;
            Landing l = Fly(at, from, v, lit);
            if (l.solid != to || !l.onTop || std::abs(l.at.x - x) > 1.1) return false;
        }
        return true;
    }

    bool ClearOfFlights(const Rect& r) const {
        for (const auto& s : flown)
            if (r.Contains(s, 0.6)) return false;
        for (const Solid& s : solids)
            if (r.Overlaps(s.rect(), 0.6)) return false;
        return true;
    }

    // A new pad under the descending part of a flight, where the flight (and its early and late
    // air taps) come down on its top. Returns the landing or nothing.
    std::optional<Landing> PlaceUnder(Vector2 at, int from, const Jump& j, const std::vector<int>& lit,
                                      Solid pad, double yLo, double yHi) {
        Landing free = Fly(at, from, j, lit);
        std::vector<Vector2> path = free.path.empty()
                                        ? FieldFlight::Fly(at, j.side, j.airTap, j.side, FieldsOf(lit), 2.6)
                                        : free.path;
        std::vector<size_t> spots;
        for (size_t k = 12; k + 1 < path.size(); ++k) {
            Vector2 c = path[k];
            if (c.y >= path[k - 1].y || c.y < yLo || c.y > yHi) continue;
            spots.push_back(k);
        }
        Shuffle(rng, spots);
        int flights = 0;
        for (size_t k : spots) {
            if (flights == 6) break;
            Vector2 c = path[k];
            Solid s = pad;
            s.top = c.y - FieldFlight::kSit;
            double slack = s.w / 2 - 0.9;
            // On a field pad the player sits near the field's rim: a jump from the middle stays
            // in the drag so long that the air tap's timing decides where it lands.
            s.x = s.radius > 0 ? c.x + (rng.Chance(0.5) ? 1 : -1) * rng.Uniform(slack - 0.3, slack)
                               : c.x + rng.Uniform(-slack, slack);
            if (s.x - s.w / 2 < -9.5 || s.x + s.w / 2 > 9.5 || !ClearOfFlights(s.rect())) continue;
            ++flights;
            solids.push_back(s);
            int to = static_cast<int>(solids.size()) - 1;
            Landing l = Fly(at, from, j, lit);
            if (l.solid == to && l.onTop && Robust(at, from, j, lit, to, l.at.x)) return l;
            solids.pop_back();
        }
        return std::nullopt;
    }
};

struct Style {
    int hopsLo = 3, hopsHi = 5;
    double fieldShare = 0.6;
    double radiusLo = 2, radiusHi = 2.8;
    double powerLo = -10, powerHi = -4;  // negative attracts
    double wLo = 3, wHi = 4.2;
    int bent = 1;  // hops at least that a field bends (they would land elsewhere without it)
    bool spikes = false;
    bool eitherWay = false;  // half the fields attract (at 0.3 times the power)
};

Jump RandomJump(Rng& rng, double x) {
    Jump j;
    // Mostly towards the middle so the route stays on screen.
    double toRight = x < -3 ? 0.8 : x > 3 ? 0.2 : 0.5;
    j.side = rng.Chance(toRight) ? 1 : -1;
    static const double kAir[] = {0, 0, 0.4, 0.45, 0.5};
    j.airTap = kAir[rng.Int(0, 4)];
    return j;
}

// Top spikes away from every spot the player lands on or takes off from, and spikes below and on
// the sides, which the flights come nowhere near.
void SpikePad(Rng& rng, BlockData& b, const Solid& s, const std::vector<double>& spots) {
    Set::Spikes(b.botSpikes);
    if (rng.Chance(0.5)) Set::Spikes(b.leftSpikes);
    if (rng.Chance(0.5)) Set::Spikes(b.rightSpikes);
    double usable = s.w - 0.4, left = s.x - s.w / 2 + 0.2;
    double lo = 1e9, hi = -1e9;
    for (double x : spots) lo = std::min(lo, x), hi = std::max(hi, x);
    double a = (lo - 1.2 - left) / usable, c = (hi + 1.2 - left) / usable;
    if (a > 0.2 && rng.Chance(0.6))
        Set::Spikes(b.topSpikes, 0, CentF(a));
    else if (c < 0.8 && rng.Chance(0.6))
        Set::Spikes(b.topSpikes, CentF(c), 1);
}

std::optional<Families::Made> Make(uint64_t seed, int number, const Style& st) {
    Rng rng(seed);
    Planner pl{rng, {}, {}};
    const int hops = rng.Int(st.hopsLo, st.hopsHi);
    auto newPad = [&](bool first) {
        Solid s{0, 0, rng.Uniform(st.wLo, st.wHi), true};
        if (rng.Chance(first ? st.fieldShare * 0.8 : st.fieldShare)) {
            s.w += 0.6;
            s.radius = rng.Uniform(st.radiusLo, st.radiusHi);
            s.power = rng.Uniform(st.powerLo, st.powerHi);
            if (st.eitherWay && rng.Chance(0.5)) s.power = -s.power * 0.3;
        }
        return s;
    };
    Solid start = newPad(true);
    start.x = rng.Uniform(-6, 6);
    double startSit = start.radius > 0 ? (rng.Chance(0.5) ? 1 : -1) * (start.w / 2 - 0.8) : 0;
    start.top = 0.5;
    pl.solids.push_back(start);
    std::vector<int> lit{0};
    std::vector<Jump> route;
    std::vector<Vector2> spots{
        {static_cast<float>(start.x + startSit), static_cast<float>(start.top + FieldFlight::kSit)}};
    std::vector<std::vector<Vector2>> paths;
    int bent = 0;
    for (int h = 0; h < hops; ++h) {
        int from = lit.back();
        Vector2 at = spots.back();
        std::optional<Landing> got;
        Jump j;
        for (int tries = 0; tries < 60 && !got; ++tries) {
            j = RandomJump(rng, at.x);
            Solid pad = newPad(false);
            if (h == hops - 1) pad.radius = 0;  // the last pad ends the level: a field there shows nothing
            got = pl.PlaceUnder(at, from, j, lit, pad, at.y - 6, at.y + 5.5);
        }
        if (!got) return std::nullopt;
        int to = static_cast<int>(pl.solids.size()) - 1;
        // Bent: without the fields the same taps come down somewhere else.
        std::vector<Vector2> plain = FieldFlight::Fly(at, j.side, j.airTap, j.side, {}, 2.6);
        bool same = false;
        for (const auto& c : plain)
            if (Distance(c, pl.solids[to].rect()) <= FieldFlight::kRadius + 0.01 &&
                std::abs(c.x - got->at.x) < 0.8)
                same = true;
        if (!same) ++bent;
        pl.flown.insert(pl.flown.end(), got->path.begin(), got->path.end());
        paths.push_back(got->path);
        route.push_back(j);
        lit.push_back(to);
        spots.push_back(got->at);
    }
    if (bent < st.bent) return std::nullopt;

    // The side trip for the third star: from a pad to an optional pad and back, then on along the
    // route; the whole star route is flown again to be sure the fields still bring it home.
    std::vector<int> order = ShuffledIndices(rng, hops);
    int detour = -1;
    Jump out, back;
    Vector2 starAt;
    std::vector<std::vector<Vector2>> starPaths;
    for (int h : order) {
        for (int tries = 0; tries < 12 && detour < 0; ++tries) {
            int from = lit[h];
            std::vector<int> litNow(lit.begin(), lit.begin() + h + 1);
            Vector2 at = spots[h];
            Jump o = RandomJump(rng, at.x);
            Solid side{0, 0, 2.6, false};
            size_t before = pl.solids.size();
            auto reach = pl.PlaceUnder(at, from, o, litNow, side, at.y - 1, at.y + 6);
            if (!reach) continue;
            int opt = static_cast<int>(before);
            Jump b{-o.side, rng.Chance(0.5) ? 0.0 : 0.45};
            Landing home = pl.Fly(reach->at, opt, b, litNow);
            bool ok =
                home.solid == from && home.onTop && pl.Robust(reach->at, opt, b, litNow, from, home.at.x);
            // On from where the trip ends, every later hop must land where the route does.
            std::vector<std::vector<Vector2>> later;
            Vector2 p = home.at;
            for (int k = h; ok && k < hops; ++k) {
                std::vector<int> litK(lit.begin(), lit.begin() + k + 1);
                Landing l = pl.Fly(p, lit[k], route[k], litK);
                if (l.solid != lit[k + 1] || !l.onTop || std::abs(l.at.x - spots[k + 1].x) > 1.0 ||
                    !pl.Robust(p, lit[k], route[k], litK, lit[k + 1], l.at.x))
                    ok = false;
                later.push_back(l.path);
                p = l.at;
            }
            Vector2 top = *std::max_element(reach->path.begin(), reach->path.end(),
                                            [](Vector2 a, Vector2 c) { return a.y < c.y; });
            for (const auto& s : pl.flown)
                if (std::abs(s.x - top.x) < 1.6 && std::abs(s.y - top.y) < 1.6) ok = false;
            if (!ok) {
                pl.solids.resize(before);
                continue;
            }
            detour = h, out = o, back = b, starAt = top;
            starPaths = {reach->path, home.path};
            for (auto& l : later) starPaths.push_back(l);
        }
        if (detour >= 0) break;
    }
    if (detour < 0) return std::nullopt;

    Families::Made m{LevelBuilder(number), {}, {}};
    LevelBuilder& level = m.level;
    level.Player(CentF(start.x + startSit), CentF(start.top + 3.5));
    int color = -1;
    std::vector<int> blockOf;
    for (const Solid& s : pl.solids) {
        color = NextColor(rng, color);
        blockOf.push_back(static_cast<int>(level.data().blockData.size()));
        auto& b = level.Box(CentF(s.x), CentF(s.top - 0.5), CentF(s.w), 1, color);
        b.mustBeListToWin = s.onRoute;
        if (s.radius > 0) Set::Field(b, CentF(s.radius), CentF(s.power));
    }
    if (st.spikes) {
        int spiked = 0;
        for (size_t i = 1; i < pl.solids.size(); ++i) {
            const Solid& s = pl.solids[i];
            if (!s.onRoute || !rng.Chance(s.radius > 0 ? 0.9 : 0.5)) continue;
            std::vector<double> near;
            for (const auto& v : spots)
                if (std::abs(v.y - (s.top + FieldFlight::kSit)) < 0.3 && std::abs(v.x - s.x) < s.w / 2 + 0.5)
                    near.push_back(v.x);
            // Where the side trip comes home to.
            if (static_cast<int>(i) == lit[detour] && starPaths.size() > 1)
                near.push_back(starPaths[1].back().x);
            SpikePad(rng, level.edit().blockData[blockOf[i]], s, near);
            spiked += s.radius > 0;
        }
        if (!spiked) return std::nullopt;
    }
    // Two stars part-way along two flights of the route, one at the top of the side trip.
    std::vector<int> starHops = order;
    int onRoute = 0;
    for (int h : starHops) {
        if (onRoute == 2) break;
        const auto& p = paths[h];
        Vector2 s = p[p.size() * 45 / 100];
        if (std::abs(s.x - starAt.x) < 1.6 && std::abs(s.y - starAt.y) < 1.6) continue;
        level.Star(CentF(s.x), CentF(s.y));
        ++onRoute;
    }
    if (onRoute < 2) return std::nullopt;
    level.Star(CentF(starAt.x), CentF(starAt.y));
    std::vector<std::string> jumps;
    for (int h = 0; h < hops; ++h) jumps.push_back(JumpText(route[h].side, route[h].airTap));
    SetRoutes(m, jumps, detour, JumpText(out.side, out.airTap) + "," + JumpText(back.side, back.airTap));
    return m;
}

}  // namespace fieldplan

std::optional<Families::Made> FieldFamilies::Well(uint64_t seed, int number) {
    fieldplan::Style st;
    return fieldplan::Make(seed, number, st);
}

std::optional<Families::Made> FieldFamilies::Gust(uint64_t seed, int number) {
    fieldplan::Style st;
    st.powerLo = 10, st.powerHi = 35;
    return fieldplan::Make(seed, number, st);
}

std::optional<Families::Made> FieldFamilies::Snare(uint64_t seed, int number) {
    fieldplan::Style st;
    st.powerLo = 12, st.powerHi = 32, st.eitherWay = true;
    st.wLo = 3.4, st.wHi = 4.6;
    st.spikes = true;
    return fieldplan::Make(seed, number, st);
}

}  // namespace levelgen
