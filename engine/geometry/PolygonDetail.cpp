#include "engine/geometry/PolygonDetail.h"

#include <algorithm>
#include <set>

namespace engine::geometry_detail {
namespace {

// Points closer than this fraction of the polygon's extent are duplicates.
constexpr double kDuplicateRel = 1e-7;
// A ring whose |area| is below this fraction of extent^2 has zero area.
constexpr double kZeroAreaRel = 1e-10;

double Extent(const std::vector<DPoint>& pts, const std::vector<int>& ring) {
    if (ring.empty()) return 0;
    double x0 = pts[ring[0]].x, x1 = x0, y0 = pts[ring[0]].y, y1 = y0;
    for (int i : ring) {
        x0 = std::min(x0, pts[i].x);
        x1 = std::max(x1, pts[i].x);
        y0 = std::min(y0, pts[i].y);
        y1 = std::max(y1, pts[i].y);
    }
    return std::max(x1 - x0, y1 - y0);
}

// Removes consecutive duplicates and zero-width spikes (a vertex where the boundary turns straight back).
void CleanRing(const std::vector<DPoint>& pts, std::vector<int>& ring, double noise) {
    double tol = kDuplicateRel * Extent(pts, ring) + noise;
    double tol2 = tol * tol;
    bool changed = true;
    while (changed && ring.size() >= 2) {
        changed = false;
        for (size_t i = 0; i < ring.size() && ring.size() >= 2;) {
            size_t n = ring.size();
            DPoint a = pts[ring[(i + n - 1) % n]], b = pts[ring[i]], c = pts[ring[(i + 1) % n]];
            if (Dist2(a, b) <= tol2) {
                // b repeats its predecessor; keep the first of the run (index 0 wins over the last one).
                ring.erase(ring.begin() + static_cast<long>(i == 0 ? n - 1 : i));
                changed = true;
                continue;
            }
            if (n >= 3 && Side(a, b, c, noise) == 0 && Dot(b - a, c - b) < 0) {
                ring.erase(ring.begin() + static_cast<long>(i));
                changed = true;
                continue;
            }
            ++i;
        }
    }
}

bool SegmentsCross(DPoint p1, DPoint p2, DPoint q1, DPoint q2, double noise) {
    // Proper crossings only: touching and collinear overlaps are not reported.
    if (std::max(p1.x, p2.x) < std::min(q1.x, q2.x) || std::max(q1.x, q2.x) < std::min(p1.x, p2.x) ||
        std::max(p1.y, p2.y) < std::min(q1.y, q2.y) || std::max(q1.y, q2.y) < std::min(p1.y, p2.y))
        return false;
    int s1 = Side(p1, p2, q1, noise), s2 = Side(p1, p2, q2, noise);
    if (s1 * s2 >= 0) return false;
    int s3 = Side(q1, q2, p1, noise), s4 = Side(q1, q2, p2, noise);
    return s3 * s4 < 0;
}

// All pairs: the reference, and the answer wherever the sweep below cannot be sure.
bool HasCrossingEdgesByPairs(const std::vector<DPoint>& pts, const std::vector<int>& ring, double noise) {
    size_t n = ring.size();
    for (size_t i = 0; i < n; ++i) {
        DPoint p1 = pts[ring[i]], p2 = pts[ring[(i + 1) % n]];
        for (size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) continue;  // adjacent through the closing edge
            if (SegmentsCross(p1, p2, pts[ring[j]], pts[ring[(j + 1) % n]], noise)) return true;
        }
    }
    return false;
}

// The sign of Orient(a, b, c) when double rounding cannot have flipped it (Shewchuk's static bound,
// tripled), else 0.
int CertainSign(DPoint a, DPoint b, DPoint c) {
    const double l = (b.x - a.x) * (c.y - a.y), r = (b.y - a.y) * (c.x - a.x);
    const double d = l - r, bound = 1e-15 * (std::fabs(l) + std::fabs(r));
    return d > bound ? 1 : (d < -bound ? -1 : 0);
}

bool LexLess(DPoint a, DPoint b) { return a.x < b.x || (a.x == b.x && a.y < b.y); }

enum class Sweep { Clear, Crossing, Unsure };

// Shamos-Hoey over the ring's edges: Clear when no two non-adjacent edges meet at all, Crossing with
// the first pair found crossing properly, Unsure at any touch or any sign the rounding could flip
// (the callers then ask the pairwise test, so the answer is always the pairwise one).
class EdgeSweep {
public:
    EdgeSweep(const std::vector<DPoint>& pts, const std::vector<int>& ring)
        : n_(static_cast<int>(ring.size())), status_(Below{this}) {
        segs_.resize(n_);
        for (int i = 0; i < n_; ++i) {
            DPoint a = pts[ring[i]], b = pts[ring[(i + 1) % n_]];
            segs_[i] = LexLess(a, b) ? Seg{a, b} : Seg{b, a};
        }
    }

    Sweep Run(int& first, int& second) {
        struct Event {
            DPoint at;
            bool start;
            int edge;
        };
        std::vector<Event> events;
        events.reserve(2 * static_cast<size_t>(n_));
        for (int i = 0; i < n_; ++i) {
            if (!LexLess(segs_[i].l, segs_[i].r)) return Sweep::Unsure;  // zero length
            events.push_back({segs_[i].l, true, i});
            events.push_back({segs_[i].r, false, i});
        }
        // At one point, edges leave before others arrive: an edge is never compared with one that
        // ends where it starts.
        std::sort(events.begin(), events.end(), [](const Event& x, const Event& y) {
            if (LexLess(x.at, y.at)) return true;
            if (LexLess(y.at, x.at)) return false;
            return x.start != y.start ? !x.start : x.edge < y.edge;
        });
        std::vector<Status::iterator> where(n_);
        for (const Event& e : events) {
            Sweep r = Sweep::Clear;
            if (e.start) {
                auto [it, inserted] = status_.insert(e.edge);
                if (unsure_ || !inserted) return Sweep::Unsure;
                where[e.edge] = it;
                if (std::next(it) != status_.end()) r = Meet(e.edge, *std::next(it), first, second);
                if (r == Sweep::Clear && it != status_.begin())
                    r = Meet(e.edge, *std::prev(it), first, second);
            } else {
                auto it = where[e.edge];
                auto above = std::next(it);
                if (it != status_.begin() && above != status_.end())
                    r = Meet(*std::prev(it), *above, first, second);
                status_.erase(it);
            }
            if (r != Sweep::Clear) return r;
        }
        return Sweep::Clear;
    }

private:
    struct Seg {
        DPoint l, r;  // l before r in (x, y) order
    };
    // Edge a below edge b where both span the sweep line: decided at the later of their left ends.
    struct Below {
        EdgeSweep* sweep;
        bool operator()(int a, int b) const { return sweep->Less(a, b); }
    };
    using Status = std::set<int, Below>;

    bool Adjacent(int a, int b) const { return (a + 1) % n_ == b || (b + 1) % n_ == a; }

    bool Less(int a, int b) {
        if (a == b) return false;
        const Seg &A = segs_[a], &B = segs_[b];
        int s;
        if (LexLess(A.l, B.l)) {
            s = CertainSign(A.l, A.r, B.l);
        } else if (LexLess(B.l, A.l)) {
            s = -CertainSign(B.l, B.r, A.l);
        } else {
            // Only the two edges of one corner may start at one point; then their other ends decide.
            s = Adjacent(a, b) ? CertainSign(A.l, A.r, B.r) : 0;
        }
        if (s == 0) unsure_ = true;
        return s != 0 ? s > 0 : a < b;
    }

    Sweep Meet(int a, int b, int& first, int& second) const {
        if (Adjacent(a, b)) return Sweep::Clear;
        const Seg &A = segs_[a], &B = segs_[b];
        int s1 = CertainSign(A.l, A.r, B.l), s2 = CertainSign(A.l, A.r, B.r);
        int s3 = CertainSign(B.l, B.r, A.l), s4 = CertainSign(B.l, B.r, A.r);
        if ((s1 != 0 && s1 == s2) || (s3 != 0 && s3 == s4)) return Sweep::Clear;
        if (s1 == 0 || s2 == 0 || s3 == 0 || s4 == 0) return Sweep::Unsure;
        first = a;
        second = b;
        return Sweep::Crossing;
    }

    int n_;
    std::vector<Seg> segs_;
    bool unsure_ = false;
    Status status_;
};

bool HasCrossingEdges(const std::vector<DPoint>& pts, const std::vector<int>& ring, double noise) {
    const int n = static_cast<int>(ring.size());
    if (n < 4) return false;  // every pair of edges is adjacent
    int a = -1, b = -1;
    switch (EdgeSweep(pts, ring).Run(a, b)) {
        case Sweep::Clear:
            return false;
        case Sweep::Crossing:
            // A crossing within the rounding noise is not one: the pairwise test has the last word.
            if (SegmentsCross(pts[ring[a]], pts[ring[(a + 1) % n]], pts[ring[b]], pts[ring[(b + 1) % n]],
                              noise))
                return true;
            return HasCrossingEdgesByPairs(pts, ring, noise);
        case Sweep::Unsure:
            break;
    }
    return HasCrossingEdgesByPairs(pts, ring, noise);
}

// The ring's vertices by place, for the ear test: a k-d tree whose nodes count the vertices still in
// the ring, so that a query visits the neighbourhood of a triangle instead of the whole ring.
class VertexIndex {
public:
    VertexIndex(const std::vector<DPoint>& pts, const std::vector<int>& ring) : pts_(pts), ring_(ring) {
        const int m = static_cast<int>(ring.size());
        order_.resize(m);
        for (int i = 0; i < m; ++i) order_[i] = i;
        alive_.assign(m, 1);
        leafOf_.assign(m, -1);
        nodes_.reserve(static_cast<size_t>(m / kLeaf + 1) * 2);
        Build(0, m, -1);
    }

    void Remove(int v) {
        if (!alive_[v]) return;
        alive_[v] = 0;
        for (int k = leafOf_[v]; k >= 0; k = nodes_[k].parent) --nodes_[k].alive;
    }

    // A vertex still in the ring inside the closed box for which `blocks` holds, or -1.
    template <class F>
    int Find(double x0, double x1, double y0, double y1, F&& blocks) const {
        int stack[64];
        int top = 0;
        stack[top++] = 0;
        while (top > 0) {
            const Node& nd = nodes_[stack[--top]];
            if (nd.alive == 0 || nd.x1 < x0 || nd.x0 > x1 || nd.y1 < y0 || nd.y0 > y1) continue;
            if (nd.left < 0) {
                for (int k = nd.lo; k < nd.hi; ++k) {
                    const int v = order_[k];
                    const DPoint q = At(v);
                    if (!alive_[v] || q.x < x0 || q.x > x1 || q.y < y0 || q.y > y1) continue;
                    if (blocks(v)) return v;
                }
                continue;
            }
            stack[top++] = nd.left;
            stack[top++] = nd.right;
        }
        return -1;
    }

private:
    static constexpr int kLeaf = 8;
    struct Node {
        double x0, x1, y0, y1;
        int lo, hi, left = -1, right = -1, parent, alive;
    };

    DPoint At(int v) const { return pts_[ring_[v]]; }

    int Build(int lo, int hi, int parent) {
        const int id = static_cast<int>(nodes_.size());
        nodes_.push_back({});
        double x0 = At(order_[lo]).x, x1 = x0, y0 = At(order_[lo]).y, y1 = y0;
        for (int k = lo; k < hi; ++k) {
            const DPoint q = At(order_[k]);
            x0 = std::min(x0, q.x);
            x1 = std::max(x1, q.x);
            y0 = std::min(y0, q.y);
            y1 = std::max(y1, q.y);
        }
        int left = -1, right = -1;
        if (hi - lo > kLeaf) {
            const int mid = lo + (hi - lo) / 2;
            const bool byX = x1 - x0 >= y1 - y0;
            std::nth_element(order_.begin() + lo, order_.begin() + mid, order_.begin() + hi,
                             [&](int a, int b) { return byX ? At(a).x < At(b).x : At(a).y < At(b).y; });
            left = Build(lo, mid, id);
            right = Build(mid, hi, id);
        } else {
            for (int k = lo; k < hi; ++k) leafOf_[order_[k]] = id;
        }
        nodes_[id] = {x0, x1, y0, y1, lo, hi, left, right, parent, hi - lo};
        return id;
    }

    const std::vector<DPoint>& pts_;
    const std::vector<int>& ring_;
    std::vector<int> order_, leafOf_;
    std::vector<char> alive_;
    std::vector<Node> nodes_;
};

}  // namespace

std::vector<DPoint> ToDouble(const std::vector<Vector2>& points) {
    std::vector<DPoint> out;
    out.reserve(points.size());
    for (const Vector2& p : points) out.push_back({p.x, p.y});
    return out;
}

const char* Describe(RingStatus status) {
    switch (status) {
        case RingStatus::Ok:
            return "ok";
        case RingStatus::NonFinite:
            return "degenerate polygon (non-finite coordinates)";
        case RingStatus::TooFewPoints:
            return "degenerate polygon (fewer than 3 distinct points)";
        case RingStatus::ZeroArea:
            return "degenerate polygon (zero area)";
        case RingStatus::SelfIntersecting:
            return "degenerate polygon (self-intersecting)";
    }
    return "degenerate polygon";
}

double RingArea2(const std::vector<DPoint>& pts, const std::vector<int>& ring) {
    if (ring.size() < 3) return 0;
    DPoint o = pts[ring[0]];
    double a = 0;
    for (size_t i = 1; i + 1 < ring.size(); ++i) a += Orient(o, pts[ring[i]], pts[ring[i + 1]]);
    return a;
}

double CoordinateNoise(const std::vector<DPoint>& pts) {
    double m = 0;
    for (const DPoint& p : pts)
        if (std::isfinite(p.x) && std::isfinite(p.y)) m = std::max({m, std::fabs(p.x), std::fabs(p.y)});
    return 4.0 * 1.1920929e-7 * m;  // 4 float epsilons
}

RingStatus PrepareRing(const std::vector<DPoint>& pts, std::vector<int>& ring, double noise) {
    for (int i : ring)
        if (!std::isfinite(pts[i].x) || !std::isfinite(pts[i].y)) return RingStatus::NonFinite;
    CleanRing(pts, ring, noise);
    if (ring.size() < 3) return RingStatus::TooFewPoints;
    double area2 = RingArea2(pts, ring);
    double extent = Extent(pts, ring);
    if (!(std::fabs(area2) > 2.0 * kZeroAreaRel * extent * extent)) return RingStatus::ZeroArea;
    if (HasCrossingEdges(pts, ring, noise)) return RingStatus::SelfIntersecting;
    if (area2 < 0) std::reverse(ring.begin(), ring.end());
    return RingStatus::Ok;
}

std::vector<int> EarClip(const std::vector<DPoint>& pts, const std::vector<int>& ring, double noise) {
    std::vector<int> tris;
    const int m = static_cast<int>(ring.size());
    if (m < 3) return tris;
    tris.reserve(static_cast<size_t>(m - 2) * 3);
    std::vector<int> prev(m), next(m);
    for (int i = 0; i < m; ++i) {
        prev[i] = (i + m - 1) % m;
        next[i] = (i + 1) % m;
    }
    const double noise2 = noise * noise;
    auto P = [&](int v) { return pts[ring[v]]; };
    auto strictlyConvex = [&](int v) { return Side(P(prev[v]), P(v), P(next[v]), noise) > 0; };
    auto emit = [&](int a, int b, int c) {
        tris.push_back(ring[a]);
        tris.push_back(ring[b]);
        tris.push_back(ring[c]);
    };

    // level 0: a strictly convex vertex whose closed triangle holds no other vertex (a vertex at the
    //          same place as a corner blocks only when it is reflex or flat, as at a pinch point);
    // level 1: a strictly convex vertex whose open triangle holds no other vertex.
    // Returns kEar, kNotConvex, or a vertex that blocks.
    constexpr int kEar = -1, kNotConvex = -2;
    VertexIndex index(pts, ring);
    auto blocker = [&](int v, int level) {
        int a = prev[v], c = next[v];
        DPoint A = P(a), B = P(v), C = P(c);
        if (Side(A, B, C, noise) <= 0) return kNotConvex;
        // Bounding box of the triangle, widened by the tolerance, for a cheap rejection.
        double pad = noise + kFlatSine * (Length(B - A) + Length(C - A));
        double x0 = std::min({A.x, B.x, C.x}) - pad, x1 = std::max({A.x, B.x, C.x}) + pad;
        double y0 = std::min({A.y, B.y, C.y}) - pad, y1 = std::max({A.y, B.y, C.y}) + pad;
        // Every other vertex still in the ring may block; which one is found first does not matter.
        int found = index.Find(x0, x1, y0, y1, [&](int p) {
            if (p == a || p == v || p == c) return false;
            DPoint Q = P(p);
            int s1 = Side(A, B, Q, noise), s2 = Side(B, C, Q, noise), s3 = Side(C, A, Q, noise);
            if (level == 0) {
                if (s1 < 0 || s2 < 0 || s3 < 0) return false;
                if (Dist2(Q, A) <= noise2 || Dist2(Q, B) <= noise2 || Dist2(Q, C) <= noise2)
                    return !strictlyConvex(p);
                return true;
            }
            return s1 > 0 && s2 > 0 && s3 > 0;
        });
        return found >= 0 ? found : kEar;
    };

    // A failed ear test stays failed until the vertex's neighbours change or its blocker leaves the
    // ring or gets new neighbours (its convexity decides at a shared corner): `open[level]` holds the
    // vertices to test again, `waiting[w]` the failed tests that rest on w. Skipping the others finds
    // the same ears in the same order as testing every vertex each time round.
    std::set<int> open[2];
    std::vector<std::vector<std::pair<int, int>>> waiting(m);
    std::vector<char> alive(m, 1);
    // Level 2 takes the most convex vertex: sines kept sorted.
    auto sineOf = [&](int v) {
        DPoint A = P(prev[v]), B = P(v), C = P(next[v]);
        double len = Length(B - A) * Length(C - A);
        return len > 0 ? Orient(A, B, C) / len : 0;
    };
    std::vector<double> sine(m);
    std::set<std::pair<double, int>> bySine;
    for (int v = 0; v < m; ++v) {
        open[0].insert(open[0].end(), v);
        open[1].insert(open[1].end(), v);
        sine[v] = sineOf(v);
        bySine.insert({-sine[v], v});
    }
    auto wake = [&](int w) {
        for (auto [x, level] : waiting[w])
            if (alive[x]) open[level].insert(x);
        waiting[w].clear();
    };
    auto newNeighbours = [&](int v) {
        open[0].insert(v);
        open[1].insert(v);
        bySine.erase({-sine[v], v});
        sine[v] = sineOf(v);
        bySine.insert({-sine[v], v});
        wake(v);
    };
    auto remove = [&](int v) {
        next[prev[v]] = next[v];
        prev[next[v]] = prev[v];
        index.Remove(v);
        alive[v] = 0;
        open[0].erase(v);
        open[1].erase(v);
        bySine.erase({-sine[v], v});
        wake(v);
        newNeighbours(prev[v]);
        newNeighbours(next[v]);
    };

    int count = m;
    // After a clip the ring can hold a zero-width spike or two points at one place (where the polygon
    // touches itself, as two squares sharing a corner do): they enclose nothing, drop them.
    auto isSpike = [&](int v) {
        DPoint A = P(prev[v]), B = P(v), C = P(next[v]);
        return Dist2(B, C) <= noise2 || (Side(A, B, C, noise) == 0 && Dot(B - A, C - B) < 0);
    };
    // Checks the two vertices either side of a clipped one (a, then its new next); returns the vertex
    // after a's surviving place, where the sweep goes on (this keeps the fans that merge well).
    auto dropSpikes = [&](int a) {
        int v = a, resumeAfter = a, checks = 0;
        while (count > 2 && checks < 2) {
            if (isSpike(v)) {
                int p = prev[v];
                remove(v);
                --count;
                if (v == resumeAfter) resumeAfter = p;
                v = p;
                checks = 0;
            } else {
                v = next[v];
                ++checks;
            }
        }
        return next[resumeAfter];
    };
    // A round tests each vertex once, going round from `start`; `done` of them are behind. The first
    // open vertex ahead in the round, or -1 when the round is over.
    auto nextOpen = [&](const std::set<int>& set, int start, int done) {
        if (done >= m) return -1;
        const int from = (start + done) % m;
        auto it = set.lower_bound(from);
        if (from >= start) {
            if (it != set.end()) return *it;
            it = set.begin();
        }
        return it != set.end() && *it < start ? *it : -1;
    };
    auto offset = [&](int v, int start) { return (v - start + m) % m; };
    int cur = 0;
    int start = 0, done = 0;
    int level = 0;
    while (count > 3) {
        if (level < 2) {
            int v = nextOpen(open[level], start, done);
            if (v < 0) {
                ++level;
                cur = start;
                done = 0;
                continue;
            }
            int b = blocker(v, level);
            if (b == kEar) {
                emit(prev[v], v, next[v]);
                int before = prev[v];
                remove(v);
                --count;
                cur = start = dropSpikes(before);
                done = 0;
                level = 0;
                continue;
            }
            open[level].erase(v);
            if (b >= 0) waiting[b].push_back({v, level});
            done = offset(v, start) + 1;
            continue;
        }
        // level 2 (input that is not simple, or numerically hard): clip the most convex vertex (the
        // first of equals going round from cur), or drop a flat one, so that the loop always ends.
        const double bestSine = -bySine.begin()->first;
        int best = bySine.begin()->second;
        for (auto it = std::next(bySine.begin()); it != bySine.end() && it->first == -bestSine; ++it)
            if (offset(it->second, cur) < offset(best, cur)) best = it->second;
        if (bestSine > 0) emit(prev[best], best, next[best]);
        int before = prev[best];
        remove(best);
        --count;
        cur = start = dropSpikes(before);
        done = 0;
        level = 0;
    }
    if (count < 3) return tris;
    if (Orient(P(prev[cur]), P(cur), P(next[cur])) > 0) emit(prev[cur], cur, next[cur]);
    return tris;
}

}  // namespace engine::geometry_detail
