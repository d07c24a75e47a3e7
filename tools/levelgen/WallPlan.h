#pragma once
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "tools/levelgen/JumpArc.h"
#include "tools/levelgen/RoutePlan.h"

namespace levelgen {

// The walls chapter's flight model: the jump arcs flown against the pads and walls of a level as
// the game plays them (a wall face holds the player and lets it jump only away; a vanishing wall is
// gone once left; a lift carries the player while it sits).
namespace wallplan {

constexpr double kBody = 0.5;     // the player's collision radius
constexpr double kSitWait = 0.6;  // `curve route` taps this long after the player comes to sit
constexpr double kFlyStep = 1.0 / 120;
constexpr double kPassBy = 0.35;   // a flight keeps this far from whatever it does not land on
constexpr double kLandEdge = 0.6;  // and lands this far from a pad's ends or a wall's ends
constexpr double kLeave = 0.12;    // the piece left behind is not met again this soon

struct Piece {
    Rect r;
    bool wall = false, vanish = false, required = true;
    double lift = 0;  // upward speed once landed on
};

// Where the player sits between two jumps.
struct Perch {
    engine::Vector2 at;
    int piece = -1;
    int away = 0;  // on a wall: the only side a jump may go
};

struct Move {
    int side;
    double airTap;
};

enum class Hit { None, Top, Face, Bad };

struct Landing {
    Hit hit = Hit::None;
    int piece = -1;
    double t = 0;
    engine::Vector2 at;
    bool throughGone = false;  // the flight passed where a vanished wall stood
};

// A route flown move by move against the pieces, as the game would play it.
struct Flying {
    std::vector<bool> gone;
    std::vector<double> touchedAt;  // when a lift started moving, -1 before
    double clock = 0;
    Perch perch;
    std::vector<std::vector<engine::Vector2>> paths;
    std::vector<int> landedOn;
    int clings = 0, reclings = 0, vanished = 0, opened = 0, liftToWall = 0;
};

inline double RectDistance(const Rect& r, engine::Vector2 p, engine::Vector2* closest) {
    double qx = std::clamp<double>(p.x, r.cx - r.hx, r.cx + r.hx);
    double qy = std::clamp<double>(p.y, r.cy - r.hy, r.cy + r.hy);
    if (closest) *closest = {static_cast<float>(qx), static_cast<float>(qy)};
    return std::hypot(p.x - qx, p.y - qy);
}

class WallPlan {
public:
    std::vector<Piece> pieces;
    Perch start;

    Rect RectAt(const Flying& f, int i, double when) const {
        Rect r = pieces[i].r;
        double since = f.touchedAt[i] >= 0 ? when - f.touchedAt[i] : 0;
        if (pieces[i].lift > 0 && since > 0) r.cy += pieces[i].lift * since;
        return r;
    }

    Flying Begin() const {
        Flying f;
        f.gone.assign(pieces.size(), false);
        f.touchedAt.assign(pieces.size(), -1);
        f.perch = start;
        return f;
    }

    JumpArc ArcFrom(const Flying& f, const Move& m) const {
        JumpArc arc;
        arc.side = m.side;
        arc.airTap = m.airTap;
        arc.from = f.perch.at;
        const int p = f.perch.piece;
        if (p >= 0 && pieces[p].lift > 0) {
            arc.from.y += static_cast<float>(pieces[p].lift * kSitWait);
            arc.carry = pieces[p].lift;
        }
        return arc;
    }

    // Flies one move from where the player sits; `path` gets the flight's samples.
    Landing Fly(const Flying& f, const Move& m, std::vector<engine::Vector2>* path) const {
        Landing out;
        if (f.perch.away != 0 && m.side != f.perch.away) {
            out.hit = Hit::Bad;
            return out;
        }
        const JumpArc arc = ArcFrom(f, m);
        const double takeOff = f.clock + kSitWait;
        const int from = f.perch.piece;
        double lowest = 0;
        for (const Piece& p : pieces) lowest = std::min(lowest, p.r.cy - p.r.hy);
        std::vector<int> near;
        for (double t = kFlyStep; t < 3; t += kFlyStep) {
            const engine::Vector2 p = arc.At(t);
            if (path) path->push_back(p);
            if (p.y < lowest - 8) return out;
            for (size_t i = 0; i < pieces.size(); ++i) {
                const int k = static_cast<int>(i);
                if (k == from && t < kLeave) continue;
                const Rect r = RectAt(f, k, takeOff + t);
                if (k == from && pieces[i].vanish) continue;  // switched off as the player left it
                const bool gone = f.gone[i];
                engine::Vector2 q;
                const double d = RectDistance(r, p, &q);
                if (gone) {
                    if (d < kBody) out.throughGone = true;
                    continue;
                }
                if (d < kBody + kPassBy && std::find(near.begin(), near.end(), k) == near.end())
                    near.push_back(k);
                if (d >= kBody) continue;
                out.piece = k;
                out.t = t;
                out.at = p;
                out.hit = Hit::Bad;
                const double top = r.cy + r.hy, bottom = r.cy - r.hy;
                const double left = r.cx - r.hx, right = r.cx + r.hx;
                if (!pieces[i].wall && p.y > top && q.x > left + kLandEdge && q.x < right - kLandEdge &&
                    arc.VerticalSpeed(t) < 0)
                    out.hit = Hit::Top;
                else if (pieces[i].wall && (p.x < left || p.x > right) && q.y > bottom + kLandEdge &&
                         q.y < top - kLandEdge)
                    out.hit = Hit::Face;
                for (int n : near)
                    if (n != k) out.hit = Hit::Bad;
                return out;
            }
        }
        return out;
    }

    // Moves the player to where the landing left it; false when the move does not land well.
    bool Land(Flying& f, const Move& m, const Landing& l, std::vector<engine::Vector2> path) const {
        if (l.hit != Hit::Top && l.hit != Hit::Face) return false;
        const int from = f.perch.piece;
        if (from >= 0 && pieces[from].vanish && !f.gone[from]) {
            f.gone[from] = true;
            ++f.vanished;
        }
        if (l.throughGone) ++f.opened;
        const double when = f.clock + kSitWait + l.t;
        if (l.hit == Hit::Face) {
            ++f.clings;
            if (std::find(f.landedOn.begin(), f.landedOn.end(), l.piece) != f.landedOn.end()) ++f.reclings;
            if (from >= 0 && pieces[from].lift > 0) ++f.liftToWall;
            f.perch = {l.at, l.piece, -m.side};
        } else {
            const Rect r = RectAt(f, l.piece, when);
            if (pieces[l.piece].lift > 0 && f.touchedAt[l.piece] < 0) f.touchedAt[l.piece] = when;
            f.perch = {{l.at.x, static_cast<float>(r.cy + r.hy + JumpArc::kSitHeight)}, l.piece, 0};
        }
        f.landedOn.push_back(l.piece);
        f.clock = when;
        f.paths.push_back(std::move(path));
        return true;
    }

    // Flies a whole route; the pieces each move must land on (-1: any), or nothing when one does not.
    std::optional<Flying> Play(const std::vector<Move>& moves,
                               const std::vector<int>* expect = nullptr) const {
        Flying f = Begin();
        for (size_t i = 0; i < moves.size(); ++i) {
            std::vector<engine::Vector2> path;
            Landing l = Fly(f, moves[i], &path);
            if (!Land(f, moves[i], l, std::move(path))) return std::nullopt;
            if (expect && (*expect)[i] >= 0 && (*expect)[i] != l.piece) return std::nullopt;
        }
        return f;
    }

    // A new piece must keep clear of the others and inside the screen.
    bool Fits(const Rect& r, int ignore = -1) const {
        if (r.cx - r.hx < -10 || r.cx + r.hx > 10 || r.cy + r.hy > 31 || r.cy - r.hy < -4) return false;
        for (size_t i = 0; i < pieces.size(); ++i) {
            if (static_cast<int>(i) == ignore) continue;
            if (r.Overlaps(pieces[i].r, 0.8)) return false;
            // A lift's column stays clear: whatever it met would be lit or shoved.
            if (pieces[i].lift > 0) {
                Rect column{pieces[i].r.cx, pieces[i].r.cy + 11, pieces[i].r.hx + 0.5, 11.5};
                if (r.Overlaps(column, 0.3)) return false;
            }
        }
        return true;
    }
    bool ColumnClear(const Rect& lift) const {
        Rect column{lift.cx, lift.cy + 11, lift.hx + 0.5, 11.5};
        for (const Piece& p : pieces)
            if (column.Overlaps(p.r, 0.3)) return false;
        return true;
    }
};

}  // namespace wallplan

}  // namespace levelgen
