/*
 * Cuts a box into polygons and keeps one block per polygon. SetPoints stores the cut points as
 * child transforms but does not recut; SetSize does that, through GetPoints, which turns the
 * points into edges with GetEdges and pairs neighbouring edges into pieces. SetSize then adds or
 * removes blocks to match and gives each its outline. Cut points must run clockwise around the
 * centre, because the corner walk between two edges goes clockwise.
 */
#include "game/Game/ExplodePartsController.h"

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "game/Data/TemplateAssets.h"
#include "game/Game/BlockController.h"
#include "game/Game/DestroyPart.h"

namespace Sparkwell::Game {
using namespace engine;

namespace {
// Position along side `side` in the clockwise walk of the boundary.
float AlongSide(Vector2 p, int side) {
    // The value grows clockwise: x rises along the top, and y falls down the right side, hence the
    // minus. Results are comparable only within one side.
    switch (side) {
        case 0:
            return p.x;
        case 1:
            return -p.y;
        case 2:
            return -p.x;
        default:
            return p.y;
    }
}
}  // namespace

void ExplodePartsController::SetPoints(const std::vector<Vector2>& p) {
    // Dead references go first, so the size comparisons below count live points.
    std::erase_if(points, [](const Ref<Transform>& t) { return !t; });
    while (points.size() > p.size()) {
        DestroyPart(points.back()->gameObject());
        points.pop_back();
    }
    while (points.size() < p.size()) points.push_back(CreatePoint());
    for (size_t i = 0; i < p.size(); ++i) points[i]->SetLocalPosition({p[i].x, p[i].y, 0});
}

Transform* ExplodePartsController::CreatePoint() {
    GameObject* go = GameObject::Create("Point", transform());
    return go->transform();
}

Vector2 ExplodePartsController::GetIntersectionPoint(Vector2 v, int& side) const {
    // The ray leaves v away from the box's centre, and each t is the distance to one side's line.
    // With size 4 by 2 and v = (1, 0), t[1] is 1 and t[3] is -3, so the right side wins and the
    // result is (1, 0).
    Vector2 d = v.normalized();
    float hx = size.x / 2, hy = size.y / 2;
    float t[4];
    const float none = std::numeric_limits<float>::quiet_NaN();
    // A ray parallel to a side never meets it.
    t[0] = std::fabs(d.y) > 1e-6f ? (hy - v.y) / d.y : none;
    t[1] = std::fabs(d.x) > 1e-6f ? (hx - v.x) / d.x : none;
    t[2] = std::fabs(d.y) > 1e-6f ? (-hy - v.y) / d.y : none;
    t[3] = std::fabs(d.x) > 1e-6f ? (-hx - v.x) / d.x : none;
    side = -1;
    float best = 0;
    // The nearest line ahead wins. Comparisons with NaN are false, so parallel sides drop out
    // here.
    for (int i = 0; i < 4; ++i)
        if (t[i] > 0 && (side < 0 || t[i] < best)) {
            side = i;
            best = t[i];
        }
    // This is an offset from v, not a boundary point; GetEdges adds v to it.
    return side < 0 ? Vector2{} : d * best;
}

Vector2 ExplodePartsController::GetCornerPoint(int corner) const {
    float hx = size.x / 2, hy = size.y / 2;
    // Corner i is where side i ends in the clockwise walk, which AddEdges relies on.
    switch (corner) {
        case 0:
            return {hx, hy};
        case 1:
            return {hx, -hy};
        case 2:
            return {-hx, -hy};
        case 3:
            return {-hx, hy};
    }
    Log::Error("Invalid corner idx");
    return {};
}

std::vector<Edge> ExplodePartsController::GetEdges() const {
    std::vector<Edge> edges;
    float hx = size.x / 2, hy = size.y / 2;
    for (const Ref<Transform>& p : points) {
        if (!p) continue;
        Vector2 v = p->localPosition();
        if (v.magnitude() < 1e-4f) {
            Log::Warning("ExplodeParts: cut point at the centre has no direction; skipped");
            continue;
        }
        // The negated form also rejects NaN coordinates.
        if (!(std::fabs(v.x) < hx && std::fabs(v.y) < hy)) {
            Log::Warning("ExplodeParts: cut point on or outside the block's boundary; skipped");
            continue;
        }
        Edge e;
        Vector2 offset = GetIntersectionPoint(v, e.side);
        if (e.side < 0) continue;
        e.start = v;
        e.end = v + offset;
        edges.push_back(e);
    }
    return edges;
}

void ExplodePartsController::AddEdges(Polygon& polygon, const Edge& e1, const Edge& e2) const {
    // The outline runs in along the second cut, across to the first and out to the boundary. The
    // corners that follow lead back clockwise to the second cut's end: from side 0 to side 2 they
    // are top right and bottom right.
    for (Vector2 p : {e2.end, e2.start, e1.start, e1.end}) polygon.push_back({p.x, p.y, 0});
    if (e1.side == e2.side) {
        // Both cuts end on one side: the piece between them has no corner, unless the walk from the
        // first to the second goes all the way round.
        if (AlongSide(e2.end, e2.side) >= AlongSide(e1.end, e1.side)) return;
    }
    int corner = e1.side;
    int visited = 0;
    // The body runs before the test so that a full walk round, with both cuts on one side,
    // collects all four corners. The visit limit ends the loop if a side is outside 0 to 3.
    do {
        if (++visited > 6) {
            Log::Error("!!");
            return;
        }
        Vector2 c = GetCornerPoint(corner);
        polygon.push_back({c.x, c.y, 0});
        corner = (corner + 1) % 4;
    } while (corner != e2.side);
}

void ExplodePartsController::AddEdge(const Edge& e1, const Edge& e2) {
    Polygon polygon;
    AddEdges(polygon, e1, e2);
    allPolys.push_back(std::move(polygon));
}

void ExplodePartsController::GetPoints() {
    allPolys.clear();
    std::vector<Edge> edges = GetEdges();
    const size_t n = edges.size();
    // A single cut cannot divide the box. Two cuts give two pieces; three give three outer pieces
    // plus the inner polygon of the cut points, four in all.
    if (n < 2) return;
    for (size_t i = 0; i + 1 < n; ++i) AddEdge(edges[i], edges[i + 1]);
    AddEdge(edges[n - 1], edges[0]);
    if (n >= 3) {
        Polygon inner;
        for (const Edge& e : edges) inner.push_back({e.start.x, e.start.y, 0});
        allPolys.push_back(std::move(inner));
    }
}

void ExplodePartsController::SetSize(Vector2 v, int colorIdx) {
    std::erase_if(points, [](const Ref<Transform>& t) { return !t; });
    std::erase_if(parts, [](const Ref<BlockController>& b) { return !b; });
    // GetPoints reads size, so it must be set first.
    size = v;
    GetPoints();
    if (allPolys.size() != parts.size()) {
        while (parts.size() > allPolys.size()) {
            DestroyPart(parts.back()->gameObject());
            parts.pop_back();
        }
        const Data::BlockTemplate* bt = Data::TemplateAssets::GetBlock(ShapeType::Box);
        while (bt && parts.size() < allPolys.size()) {
            GameObject* go = Instantiate(bt->prefab, partsPivot ? partsPivot.get() : transform());
            BlockController* block = go ? go->GetComponent<BlockController>() : nullptr;
            // If a fragment cannot be made, the loop stops, and the later loop fills just the
            // blocks that exist.
            if (!block) break;
            parts.push_back(block);
        }
    }
    for (size_t j = 0; j < allPolys.size() && j < parts.size(); ++j) {
        // The outline is copied, so allPolys stays in box coordinates while the fragment's points
        // become relative to the mean of its vertices, where its transform is placed. No polygon
        // is empty, so the division is defined.
        Polygon poly = allPolys[j];
        Vector3 c;
        for (const Vector3& p : poly) c += p;
        c = c / static_cast<float>(poly.size());
        c.z = 0;
        for (Vector3& p : poly) p -= c;
        BlockController* part = parts[j].get();
        part->transform()->SetLocalPosition(c);
        part->transform()->SetLocalRotation(0);
        part->shape = ShapeType::Polygon;
        part->colorIdx = colorIdx;
        part->SetPolyPoints(poly);
        part->ValidateEntireBlock();
    }
}

void ExplodePartsController::SetExplosionParts() {
    for (auto& p : parts)
        if (p) p->SetIsExplosionPart();
}

}  // namespace Sparkwell::Game
