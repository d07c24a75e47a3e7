/*
 * Builds the filled mesh of a circle or polygon and keeps it in step with its corners. Polygon
 * corners are child transforms listed in `points`; circle points are computed from `radius`.
 * UpdateMesh turns either into vertices, texture coordinates and triangles, gives the mesh to the
 * filter and then has the parent block validate itself. SetPoints changes only the corners, so
 * UpdateMesh or SetupPolygon must follow it.
 */
#include "game/Game/ShapeMesh.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/geometry/Triangulator.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"
#include "game/Data/GameSettings.h"
#include "game/Data/SpriteAssets.h"
#include "game/Game/BlockController.h"

namespace Sparkwell::Game {
using namespace engine;

// Looked up on first use and then cached; null when the object has no such component, which
// callers check.
MeshRenderer* ShapeMesh::renderer() {
    if (!mr) mr = GetComponent<MeshRenderer>();
    return mr.get();
}

MeshFilter* ShapeMesh::filter() {
    if (!mf) mf = GetComponent<MeshFilter>();
    return mf.get();
}

// Fills the list only when it is empty, so existing corners and their spike flags survive. Child
// order becomes outline order, and children already due for destruction are left out.
void ShapeMesh::FillPointsFromChildren() {
    if (!points.empty()) return;
    for (Transform* child : transform()->children())
        if (!child->gameObject()->destroyRequested()) points.push_back({child, false});
}

std::vector<Vector3> ShapeMesh::GetPolygonPoints() {
    FillPointsFromChildren();
    std::vector<Vector3> out;
    // Corners whose object is gone are skipped, so the result can be shorter than `points` and
    // indices need not match.
    for (const PolyPoint& p : points)
        if (p.point) {
            Vector3 lp = p.point->localPosition();
            out.push_back({lp.x, lp.y, 0});
        }
    return out;
}

std::vector<Vector3> ShapeMesh::GetCirclePoints(float r) {
    // At least one part, which keeps the division below from dividing by zero.
    const int parts = std::max(1, Data::GameSettings::Block().circlePartitions);
    std::vector<Vector3> out;
    out.reserve(parts + 1);
    // The inclusive end closes the ring. With 4 parts and radius 1 the points are (0,1), (1,0),
    // (0,-1), (-1,0) and (0,1) again.
    for (int i = 0; i <= parts; ++i) {
        float rad = static_cast<float>(i) / parts * 360.0f * Mathf::Deg2Rad;
        out.push_back({r * std::sin(rad), r * std::cos(rad), 0});
    }
    return out;
}

// Being const, this reads only the cached filter and does not look it up, so it gives null while
// `mf` is unset.
std::shared_ptr<Mesh> ShapeMesh::GetMesh() const { return mf ? mf->mesh() : nullptr; }

std::shared_ptr<Mesh> ShapeMesh::GetMesh(const std::vector<Vector3>& pts) const {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "Shape";
    std::vector<int> tris;
    if (shape == ShapeType::Circle) {
        // A fan around point 0: 5 points give (0,1,2), (0,2,3) and (0,3,4).
        for (int i = 1; i + 1 < static_cast<int>(pts.size()); ++i) tris.insert(tris.end(), {0, i, i + 1});
    } else {
        // Two points enclose no area; the caller gets a named but empty mesh, not null.
        if (pts.size() <= 2) {
            Log::Error("Not enough verts in poly!!!");
            return mesh;
        }
        std::vector<Vector2> contour;
        contour.reserve(pts.size());
        for (const Vector3& p : pts) contour.push_back({p.x, p.y});
        tris = Triangulate(contour);
    }
    // The block picture is stretched over the shape's bounding square.
    float half = 0;
    // The largest absolute coordinate. With half = 2, x = -2 maps to u = 0 and x = 1 to 0.75; when
    // every point is at the origin, half is 0 and the picture's centre is used instead of dividing
    // by zero.
    for (const Vector3& p : pts) half = std::max({half, std::fabs(p.x), std::fabs(p.y)});
    std::vector<Vector2> uv;
    uv.reserve(pts.size());
    for (const Vector3& p : pts)
        uv.push_back(half > 0 ? Vector2(p.x / (2 * half) + 0.5f, p.y / (2 * half) + 0.5f)
                              : Vector2(0.5f, 0.5f));
    mesh->SetVertices(pts);
    mesh->SetUVs(std::move(uv));
    mesh->SetTriangles(std::move(tris));
    return mesh;
}

float ShapeMesh::GetSize() {
    if (shape == ShapeType::Circle) return radius;
    float size = 0;
    for (const Vector3& p : GetPolygonPoints()) size = std::max({size, std::fabs(p.x), std::fabs(p.y)});
    return size;
}

void ShapeMesh::SetupCircle(float newRadius) {
    shape = ShapeType::Circle;
    radius = newRadius;
    UpdateMesh();
}

void ShapeMesh::SetupPolygon() {
    shape = ShapeType::Polygon;
    UpdateMesh();
}

void ShapeMesh::UpdateMesh() {
    std::vector<Vector3> pts = shape == ShapeType::Polygon ? GetPolygonPoints() : GetCirclePoints(radius);
    if (MeshFilter* f = filter()) f->SetMesh(GetMesh(pts));
    // Runs after the new mesh is set, so the block's validation sees the current shape.
    if (auto* block = GetComponentInParent<BlockController>()) {
        block->ValidatePolyDots();
        block->ValidateShape();
    }
}

void ShapeMesh::SetSprite(const std::shared_ptr<Sprite>& sprite) {
    if (MeshRenderer* r = renderer()) r->material().mainTexture = sprite ? sprite->texture() : nullptr;
}

void ShapeMesh::SetColor(int color) {
    if (auto* sa = Data::SpriteAssets::Instance()) SetColor(sa->GetColorFromScheme(0, color));
}

void ShapeMesh::SetColor(Color color) {
    if (MeshRenderer* r = renderer()) r->material().color = color;
}

void ShapeMesh::SetPoints(const std::vector<Vector3>& p) {
    // Dead entries go first, because the code below dereferences every remaining point without a
    // check.
    std::erase_if(points, [](const PolyPoint& pp) { return !pp.point; });
    while (points.size() > p.size()) {
        GameObject* go = points.back().point->gameObject();
        go->transform()->SetParent(nullptr);  // out of the corner list at once
        Destroy(go);
        points.pop_back();
    }
    while (points.size() < p.size()) points.push_back({CreatePoint(), false});
    // Surviving corners keep their objects and spike flags; only their positions are rewritten.
    for (size_t i = 0; i < p.size(); ++i) points[i].point->SetLocalPosition({p[i].x, p[i].y, 0});
}

Transform* ShapeMesh::CreatePoint() {
    GameObject* go = GameObject::Create("Point", transform());
    // Last among the siblings, so child order matches the order in `points`.
    go->transform()->SetAsLastSibling();
    Vector3 lp = go->transform()->localPosition();
    go->transform()->SetLocalPosition({lp.x, lp.y, 0});
    return go->transform();
}

}  // namespace Sparkwell::Game
