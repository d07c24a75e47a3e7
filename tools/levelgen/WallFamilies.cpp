/*
 * Builds levels of pads and walls by random trial: a route grows one jump at a time, each new
 * piece is put where the jump's arc passes, and the whole route is flown again with that piece in
 * place. A finished route must pass its family's test, then gains a side trip and three stars
 * before it is turned into level objects and route texts. Pieces are only appended or taken off
 * the end, so the indices kept in targets stay valid. All choices draw on one Rng in sequence, so
 * an added or moved draw changes what follows for a seed. A failed stage yields nullopt.
 */
#include "tools/levelgen/WallFamilies.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/levelgen/FamilyKit.h"
#include "tools/levelgen/WallPlan.h"

namespace levelgen {
namespace wallfamily {

using namespace wallplan;

struct Style {
    int movesLo = 4, movesHi = 6;
    // These chances are rolled on each try in PlanRoute, not once per move, so the finished mix
    // leans towards whatever fits.
    double pWallFromPad = 0.5, pWallFromWall = 0.25, pDouble = 0.15, pLift = 0;
    double belowLo = 1.4, belowHi = 4, aboveLo = 1.4, aboveHi = 4.5;  // wall extent about the cling
    double wMin = 2.8, wMax = 3.8;                                    // pad widths
    double dropLo = -3, dropHi = 3;  // pad top relative to where the jump left
    bool reuse = false;              // flights may meet walls clung to before (chimneys)
    bool vanish = false;             // walls vanish once jumped off
};

// Places a new piece where the move's arc meets it; false when none fits.
bool PlaceOn(Rng& rng, WallPlan& plan, const Flying& f, const Move& m, bool wall, const Style& st) {
    const JumpArc arc = plan.ArcFrom(f, m);
    Piece piece;
    if (wall) {
        // The wall is met at least 0.12 after the air tap, so the tap has already happened when
        // the player clings.
        double t = rng.Uniform(std::max(0.22, m.airTap + 0.12), 0.85);
        engine::Vector2 c = arc.At(t);
        // The arc gives the body's centre, so the face lies one body radius further on. With c =
        // (2, 5), side 1, below 2 and above 4, the face is at 2.5 and the wall is centred on (3,
        // 6), reaching from 3 to 9.
        double face = c.x + m.side * kBody;
        double below = rng.Uniform(st.belowLo, st.belowHi), above = rng.Uniform(st.aboveLo, st.aboveHi);
        piece.r = {Cent(face + m.side * 0.5), Cent(c.y + (above - below) / 2), 0.5,
                   Cent((above + below) / 2)};
        piece.wall = true;
        piece.vanish = st.vanish;
    } else {
        double top = arc.from.y - JumpArc::kSitHeight + rng.Uniform(st.dropLo, st.dropHi);
        auto t = arc.DescendsThrough(top + JumpArc::kSitHeight);
        // No time means that the arc never comes down through that height; a landing before 0.3 is
        // refused as too short a flight.
        if (!t || *t < 0.3) return false;
        double w = rng.Uniform(st.wMin, st.wMax);
        // The shift leaves the landing point at least 1 from either end, more than the kLandEdge
        // that Fly demands. A pad 3 wide may shift by up to 0.5 either way. Widths must stay above
        // 2, or the range turns inside out.
        double x = arc.At(*t).x + rng.Uniform(-(w / 2 - 1), w / 2 - 1);
        piece.r = {Cent(x), Cent(top - 0.5), Cent(w / 2), 0.5};
        if (st.pLift > 0 && rng.Chance(st.pLift)) {
            piece.lift = Cent(rng.Uniform(1.2, 2));
            // Fits tests the new piece against the columns of lifts already placed; this tests the
            // new lift's own column against the pieces already there. Both are needed.
            if (!plan.ColumnClear(piece.r)) return false;
        }
    }
    if (!plan.Fits(piece.r)) return false;
    plan.pieces.push_back(piece);
    return true;
}

struct Route {
    WallPlan plan;
    std::vector<Move> moves;
    std::vector<int> targets;  // the piece each move lands on
};

// Grows the route without backtracking: each move gets 40 tries, and one move that finds no place
// ends the whole attempt.
std::optional<Route> PlanRoute(Rng& rng, const Style& st) {
    Route r;
    double w = rng.Uniform(3.4, 4.4), x = rng.Uniform(-5, 5);
    r.plan.pieces.push_back({{Cent(x), -0.5, Cent(w / 2), 0.5}});
    // The start pad's top is at y = 0, so the sitting height alone is the player's y. The perch
    // names piece 0, which must stay the start pad.
    r.plan.start = {{CentF(x), static_cast<float>(JumpArc::kSitHeight)}, 0, 0};
    const int count = rng.Int(st.movesLo, st.movesHi);
    Flying f = r.plan.Begin();
    for (int k = 0; k < count; ++k) {
        const bool last = k == count - 1;
        bool placed = false;
        for (int tries = 0; tries < 40 && !placed; ++tries) {
            // A wall perch fixes the side, since Fly calls a jump in the other direction Bad.
            Move m{f.perch.away ? f.perch.away : (rng.Chance(0.5) ? 1 : -1), 0};
            // Lean back towards the middle of the screen.
            if (!f.perch.away && std::abs(f.perch.at.x) > 4 && rng.Chance(0.7))
                m.side = f.perch.at.x > 0 ? -1 : 1;
            if (rng.Chance(st.pDouble)) m.airTap = Cent(rng.Uniform(0.3, 0.45));
            Landing l = r.plan.Fly(f, m, nullptr);
            const size_t before = r.plan.pieces.size();
            // Landing on an existing pad is refused too, so the main route never returns to a pad.
            if (l.hit == Hit::Bad || l.hit == Hit::Top) continue;
            // Meeting an old wall counts only for styles that reuse walls, and never on the last
            // move, which has to end on a pad.
            if (l.hit == Hit::Face && (!st.reuse || last)) continue;
            if (l.hit == Hit::None) {
                const bool onWall = f.perch.away != 0;
                bool wall = !last && rng.Chance(onWall ? st.pWallFromWall : st.pWallFromPad);
                if (!PlaceOn(rng, r.plan, f, m, wall, st)) continue;
            }
            // A met wall keeps its own index; otherwise the target is the piece that PlaceOn has
            // just appended.
            const int target = l.hit == Hit::Face ? l.piece : static_cast<int>(r.plan.pieces.size()) - 1;
            r.moves.push_back(m);
            r.targets.push_back(target);
            // The new piece may stand in the way of an earlier flight, so the route is replayed
            // from the start and each move must still reach its target. A pad added for move 5
            // that cuts the arc of move 2 is taken away again here.
            auto played = r.plan.Play(r.moves, &r.targets);
            if (!played) {
                r.moves.pop_back();
                r.targets.pop_back();
                r.plan.pieces.resize(before);
                continue;
            }
            // The replayed state also has its gone and touchedAt lists sized for the new piece.
            // The old f is one entry short after an append, and Fly indexes both lists by piece.
            f = *played;
            placed = true;
        }
        if (!placed) return std::nullopt;
    }
    if (r.plan.pieces[r.targets.back()].wall) return std::nullopt;
    return r;
}

// Two stars on the route and one over a side trip from a pad and back to where the player sat,
// out to a wall (or a pad) the fastest route never touches.
struct Starred {
    std::vector<engine::Vector2> stars;
    // Stays -1 until a trip is found, which is also how AddWallStars knows when to stop looking.
    int detour = -1;  // the move before which the star route makes its trip
    Move out{1, 0}, back{-1, 0};
};

// Distance to the nearest flight sample, or 1e9 when there are none. Samples are kFlyStep apart in
// time, so this comes close to the distance from the curve itself.
double PathDistance(const std::vector<std::vector<engine::Vector2>>& paths, engine::Vector2 p) {
    double best = 1e9;
    for (const auto& path : paths)
        for (const auto& s : path) best = std::min<double>(best, std::hypot(s.x - p.x, s.y - p.y));
    return best;
}

// Gives 0 inside a piece. Lifts are measured where they rest, not where they have risen to.
double PieceDistance(const WallPlan& plan, engine::Vector2 p) {
    double best = 1e9;
    for (const Piece& piece : plan.pieces) best = std::min(best, RectDistance(piece.r, p, nullptr));
    return best;
}

// Adds one piece at time t1 of the outward arc and keeps it only if both the main route and the
// route with the trip still fly. On failure the plan is as it was; on success the piece stays and
// s holds the trip and its star.
bool TryTrip(Rng& rng, Route& r, const Flying& main, int h, const Move& out, double t1, bool wall,
             Starred& s) {
    WallPlan& plan = r.plan;
    // The state where the player sits before move h.
    std::vector<Move> head(r.moves.begin(), r.moves.begin() + h);
    auto before = plan.Play(head);
    if (!before) return false;
    const JumpArc arc = plan.ArcFrom(*before, out);
    const engine::Vector2 c = arc.At(t1);
    Piece piece;
    if (wall) {
        double face = c.x + out.side * kBody;
        double below = rng.Uniform(1.2, 2.4), above = rng.Uniform(1.2, 2.4);
        piece.r = {Cent(face + out.side * 0.5), Cent(c.y + (above - below) / 2), 0.5,
                   Cent((above + below) / 2)};
        piece.wall = true;
    } else {
        // Both callers take t1 where the arc comes down to the sitting height of the take-off pad,
        // so this pad's top is level with that one.
        piece.r = {Cent(c.x), Cent(c.y - JumpArc::kSitHeight - 0.5), 1.3, 0.5};
        // Make passes this on as mustBeListToWin, so a player who skips the trip can still win.
        piece.required = false;
    }
    if (!plan.Fits(piece.r)) return false;
    plan.pieces.push_back(piece);
    const int added = static_cast<int>(plan.pieces.size()) - 1;
    auto undo = [&] {
        plan.pieces.pop_back();
        return false;
    };
    // The fastest route flies as before beside the new piece.
    if (!plan.Play(r.moves, &r.targets)) return undo();
    // With five moves and h = 2 the trip has seven: moves 0 and 1, out, back, then moves 2 to 4.
    // The expected pieces follow the same pattern, with the new piece and the take-off pad in the
    // middle.
    std::vector<Move> trip = head;
    trip.push_back(out);
    trip.push_back({-out.side, 0});
    trip.insert(trip.end(), r.moves.begin() + h, r.moves.end());
    std::vector<int> expect(r.targets.begin(), r.targets.begin() + h);
    expect.push_back(added);
    expect.push_back(before->perch.piece);
    expect.insert(expect.end(), r.targets.begin() + h, r.targets.end());
    // Flying the rest as well matters because the trip takes time: a lift set off earlier has
    // risen further by the moves that follow.
    auto played = plan.Play(trip, &expect);
    if (!played) return undo();
    // Back where it took off: the rest of the route is the one planned.
    std::vector<Move> upToBack(trip.begin(), trip.begin() + h + 2);
    auto back = plan.Play(upToBack);
    // Landing on the right pad is not enough, as the remaining jumps start from this x; more than
    // 0.3 off is refused.
    if (!back || std::abs(back->perch.at.x - before->perch.at.x) > 0.3) return undo();
    double apex = (out.airTap > 0 ? out.airTap : 0) + JumpArc::kUp / JumpArc::kGravity;
    // The star sits near the top of the outward flight, but no later than 70% of the way to the
    // landing: with t1 = 0.6 that is 0.42 at most.
    engine::Vector2 star = arc.At(std::min(apex, t1 * 0.7));
    // The star must be well off the main flights, so that only the trip collects it, and clear of
    // every piece, the new one included.
    if (PathDistance(main.paths, star) < 1.9 || PieceDistance(plan, star) < 1.0) return undo();
    s.stars.push_back(star);
    s.detour = h;
    s.out = out;
    s.back = {-out.side, 0};
    return true;
}

std::optional<Starred> AddWallStars(Rng& rng, Route& r) {
    auto main = r.plan.Play(r.moves, &r.targets);
    if (!main) return std::nullopt;
    Starred s;
    std::vector<int> order;
    // The start pad is open on both sides, so a trip from it would fit nearly every time and
    // every level would begin the same way: only later pads, the latest first (loosely).
    for (size_t h = r.moves.size(); h-- > 1;) order.push_back(static_cast<int>(h));
    // One pass of coin flips: an entry moves forward by one place at most, while the front one can
    // be carried back several.
    for (size_t i = 0; i + 1 < order.size(); ++i)
        if (rng.Chance(0.5)) std::swap(order[i], order[i + 1]);
    for (int h : order) {
        if (s.detour >= 0) break;
        std::vector<Move> head(r.moves.begin(), r.moves.begin() + h);
        auto before = r.plan.Play(head);
        // From a wall only one side is open, and a lift would have risen before the player came
        // back, so trips start from still pads only.
        if (!before || before->perch.away != 0 || r.plan.pieces[before->perch.piece].lift > 0) continue;
        const int first = rng.Chance(0.5) ? 1 : -1;
        // Sometimes the optional pad first, so that not every third star hangs by a wall.
        const bool padFirst = rng.Chance(0.35);
        for (int side : {first, -first}) {
            if (s.detour >= 0) break;
            if (padFirst) {
                Move out{side, 0};
                const JumpArc arc = r.plan.ArcFrom(*before, out);
                if (auto t1 = arc.DescendsThrough(before->perch.at.y))
                    if (TryTrip(rng, r, *main, h, out, *t1, false, s)) break;
            }
            // To a wall and straight back: the cling must come where a plain jump back lands on
            // the take-off spot.
            for (double tau : {0.0, 0.3, 0.34, 0.38, 0.42}) {
                Move out{side, tau};
                const JumpArc arc = r.plan.ArcFrom(*before, out);
                double best = 1e9, bestT = 0;
                // For each possible cling time this flies a plain jump back and measures how far
                // from the take-off x it comes down. The closest time is kept and used only when
                // the miss is under 0.12, tighter than the 0.3 that TryTrip allows the stepped
                // flight.
                for (double t1 = std::max(0.3, tau + 0.15); t1 < 1.3; t1 += 0.004) {
                    JumpArc backArc;
                    backArc.side = -side;
                    backArc.from = arc.At(t1);
                    auto t2 = backArc.DescendsThrough(before->perch.at.y);
                    if (!t2) continue;
                    double miss = std::abs(backArc.At(*t2).x - before->perch.at.x);
                    if (miss < best) best = miss, bestT = t1;
                }
                if (best < 0.12 && TryTrip(rng, r, *main, h, out, bestT, true, s)) break;
            }
            if (s.detour >= 0) break;
            // To an optional pad level with this one and back.
            Move out{side, 0};
            const JumpArc arc = r.plan.ArcFrom(*before, out);
            if (auto t1 = arc.DescendsThrough(before->perch.at.y))
                TryTrip(rng, r, *main, h, out, *t1, false, s);
        }
    }
    if (s.detour < 0) return std::nullopt;
    // Two on the route, part-way along flights that meet walls where there are some.
    auto played = r.plan.Play(r.moves, &r.targets);
    std::vector<int> flights;
    for (size_t i = 0; i < r.moves.size(); ++i) flights.push_back(static_cast<int>(i));
    // Flights that end on walls come first; the stable sort keeps route order within each group.
    std::stable_sort(flights.begin(), flights.end(), [&](int a, int b) {
        return r.plan.pieces[r.targets[a]].wall > r.plan.pieces[r.targets[b]].wall;
    });
    for (size_t i = 0; i + 1 < flights.size() && flights.size() > 2; ++i)
        if (rng.Chance(0.4)) std::swap(flights[i], flights[i + 1]);
    for (int fl : flights) {
        if (s.stars.size() == 3) break;
        const auto& path = played->paths[fl];
        if (path.size() < 8) continue;
        // A path of 80 samples gives index 36, a little before the middle. The point lies on the
        // flight itself, so the fastest route passes through it.
        engine::Vector2 p = path[path.size() * 45 / 100];
        if (PieceDistance(r.plan, p) < 1.0) continue;
        bool apart = true;
        for (const auto& o : s.stars)
            if (std::hypot(o.x - p.x, o.y - p.y) < 2.2) apart = false;
        if (apart) s.stars.push_back(p);
    }
    // One star from the trip and two from the route; a route too cramped for both is dropped.
    if (s.stars.size() != 3) return std::nullopt;
    return s;
}

// The family's test looks at the main route alone, before the side trip adds its piece, so that
// piece can't help a level qualify.
std::optional<Families::Made> Make(Rng& rng, int number, const Style& st,
                                   bool (*fits)(const WallPlan&, const Flying&)) {
    auto r = PlanRoute(rng, st);
    if (!r) return std::nullopt;
    auto main = r->plan.Play(r->moves, &r->targets);
    if (!main || !fits(r->plan, *main)) return std::nullopt;
    auto stars = AddWallStars(rng, *r);
    if (!stars) return std::nullopt;

    Families::Made m{LevelBuilder(number), {}, {}};
    LevelBuilder& l = m.level;
    const Piece& start = r->plan.pieces[0];
    l.Player(CentF(start.r.cx), 3.5f);
    int color = -1;
    for (const Piece& p : r->plan.pieces) {
        if (p.wall) {
            // Pieces hold half extents while the level takes full sizes, hence the doubling here
            // and for the boxes.
            l.Wall(CentF(p.r.cx), CentF(p.r.cy), CentF(2 * p.r.hx), CentF(2 * p.r.hy)).disableOnJump =
                p.vanish;
            continue;
        }
        color = NextColor(rng, color);
        auto& b = l.Box(CentF(p.r.cx), CentF(p.r.cy), CentF(2 * p.r.hx), CentF(2 * p.r.hy), color);
        b.mustBeListToWin = p.required;
        if (p.lift > 0) Set::Move(b, {0, CentF(p.lift)});
    }
    for (const auto& s : stars->stars) l.Star(CentF(s.x), CentF(s.y));
    std::vector<std::string> jumps;
    for (const Move& mv : r->moves) jumps.push_back(JumpText(mv.side, mv.airTap));
    // The jumps are the fastest route; the detour index and the out and back pair describe what
    // the star route inserts before that move.
    SetRoutes(
        m, jumps, stars->detour,
        JumpText(stars->out.side, stars->out.airTap) + "," + JumpText(stars->back.side, stars->back.airTap));
    return m;
}

bool ClingFits(const WallPlan&, const Flying& f) { return f.clings >= 2; }
// A recling is a cling to a wall already landed on: walls A, B, A, B give two.
bool FlueFits(const WallPlan&, const Flying& f) { return f.reclings >= 2; }
// Two walls must be used up, and a later flight must pass through the space of one that is gone.
bool FadeFits(const WallPlan&, const Flying& f) { return f.vanished >= 2 && f.opened >= 1; }
bool FadeLiftFits(const WallPlan&, const Flying& f) { return f.liftToWall >= 1 && f.vanished >= 1; }

}  // namespace wallfamily

namespace WallFamilies {

using namespace wallfamily;

std::optional<Families::Made> Ledge(uint64_t seed, int number) {
    Rng rng(seed);
    Style st;
    st.movesLo = 4, st.movesHi = 7;
    return Make(rng, number, st, ClingFits);
}

std::optional<Families::Made> Shaft(uint64_t seed, int number) {
    Rng rng(seed);
    Style st;
    st.movesLo = 5, st.movesHi = 8;
    st.pWallFromPad = 0.7, st.pWallFromWall = 0.8, st.pDouble = 0.1;
    st.belowLo = 1.5, st.belowHi = 3, st.aboveLo = 5, st.aboveHi = 12;
    // Going back and forth between two walls needs the same face met again higher up, hence this
    // flag and the long stretch above each first cling.
    st.reuse = true;
    return Make(rng, number, st, FlueFits);
}

std::optional<Families::Made> Ghost(uint64_t seed, int number) {
    Rng rng(seed);
    Style st;
    st.movesLo = 4, st.movesHi = 7;
    st.pWallFromPad = 0.6, st.pWallFromWall = 0.3;
    st.aboveLo = 2.5, st.aboveHi = 7;
    st.vanish = true;
    return Make(rng, number, st, FadeFits);
}

std::optional<Families::Made> GhostLift(uint64_t seed, int number) {
    Rng rng(seed);
    Style st;
    st.movesLo = 4, st.movesHi = 6;
    // Lifts are rolled only for pads, so a fair share of both pads and walls is needed before a
    // lift can lead to a cling.
    st.pWallFromPad = 0.6, st.pWallFromWall = 0.25, st.pLift = 0.5, st.pDouble = 0.1;
    st.vanish = true;
    return Make(rng, number, st, FadeLiftFits);
}

}  // namespace WallFamilies

}  // namespace levelgen
