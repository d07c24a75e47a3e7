/*
 * Turns the mesh held by the object's MeshFilter into world-space geometry for the draw list, and
 * into a world-space box. Draw bakes transform, tint and texture mapping into scratch_, collects
 * the usable triangles in indices_, and submits both under the given sort key. The two buffers are
 * members refilled on each draw, so their capacity carries over.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"

namespace engine {

Bounds MeshRenderer::bounds() const {
    MeshFilter* f = GetComponent<MeshFilter>();
    if (!f || !f->mesh() || f->mesh()->vertexCount() == 0) return Bounds(transform()->position(), {});
    const Bounds& b = f->mesh()->bounds();
    const Matrix2D& m = transform()->localToWorldMatrix();
    Vector3 mn = b.min(), mx = b.max();
    // Rotation can make any corner the extreme one, so all four are transformed first. A 2 by 2
    // square centred on the origin and turned 45 degrees spans about 2.83 on both axes.
    Vector2 c[4] = {m.MultiplyPoint({mn.x, mn.y}), m.MultiplyPoint({mx.x, mn.y}),
                    m.MultiplyPoint({mx.x, mx.y}), m.MultiplyPoint({mn.x, mx.y})};
    Vector2 lo = c[0], hi = c[0];
    for (auto& p : c) lo = Vector2::Min(lo, p), hi = Vector2::Max(hi, p);
    float z = transform()->worldZ();
    return Bounds::MinMax({lo.x, lo.y, z}, {hi.x, hi.y, z});
}

void MeshRenderer::Draw(DrawList& list, const SortKey& key) {
    MeshFilter* f = GetComponent<MeshFilter>();
    if (!f || !f->mesh()) return;
    const Mesh& mesh = *f->mesh();
    const auto& vs = mesh.vertices();
    const auto& tris = mesh.triangles();
    if (tris.empty()) return;
    const Material& mat = currentMaterial();
    if (mat.color.a <= 0) return;
    // Only an exact length match counts. Otherwise the vertices take the plain material colour, or
    // a zero uv that ends up at mainTextureOffset.
    const bool hasUv = mesh.uv().size() == vs.size();
    const bool hasColors = mesh.colors().size() == vs.size();
    const Matrix2D& m = transform()->localToWorldMatrix();
    scratch_.resize(vs.size());
    for (size_t i = 0; i < vs.size(); ++i) {
        Vertex& v = scratch_[i];
        v.position = m.MultiplyPoint(vs[i]);
        Color c = hasColors ? mesh.colors()[i] * mat.color : mat.color;
        v.color = Color32::From(c);
        Vector2 uv = hasUv ? mesh.uv()[i] : Vector2{};
        v.uv = {uv.x * mat.mainTextureScale.x + mat.mainTextureOffset.x,
                uv.y * mat.mainTextureScale.y + mat.mainTextureOffset.y};
    }
    indices_.clear();
    indices_.reserve(tris.size());
    for (size_t i = 0; i + 2 < tris.size(); i += 3) {
        int a = tris[i], b = tris[i + 1], c = tris[i + 2];
        // Vertices may have shrunk since the triangles were set.
        if (a >= static_cast<int>(vs.size()) || b >= static_cast<int>(vs.size()) ||
            c >= static_cast<int>(vs.size()))
            continue;
        indices_.push_back(static_cast<uint32_t>(a));
        indices_.push_back(static_cast<uint32_t>(b));
        indices_.push_back(static_cast<uint32_t>(c));
    }
    list.DrawTriangles(scratch_, indices_, mat.mainTexture, key);
}

}  // namespace engine
