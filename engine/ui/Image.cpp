/*
 * Builds the triangles of a UI image and submits them. Draw works out the final colour, lets
 * BuildMesh fill vertex and index lists in local space, moves the vertices to world space and
 * hands them to the draw list. BuildMesh picks one of four shapes: a plain quad, a cut quad, a
 * radial fan or a nine-part grid. Positions and texture coordinates are cut by matching steps, so
 * the sprite stays in place.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// Quad corner order for the fan and quad helpers: bottom-left, bottom-right, top-right, top-left.
void AddQuad(std::vector<Vertex>& v, std::vector<uint32_t>& idx, Rect r, Rect uv, Color32 c) {
    // Indices are offset by the vertices already present, so several quads can share one pair of
    // lists.
    uint32_t b = static_cast<uint32_t>(v.size());
    v.push_back({{r.xMin(), r.yMin()}, c, {uv.xMin(), uv.yMin()}});
    v.push_back({{r.xMax(), r.yMin()}, c, {uv.xMax(), uv.yMin()}});
    v.push_back({{r.xMax(), r.yMax()}, c, {uv.xMax(), uv.yMax()}});
    v.push_back({{r.xMin(), r.yMax()}, c, {uv.xMin(), uv.yMax()}});
    // Two triangles, 0-1-2 and 0-2-3, share the diagonal from bottom-left to top-right.
    for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) idx.push_back(b + k);
}

// `t` holds fractions of the rectangle. Using the same `t` for the position and the texture
// rectangle keeps both in step.
Vector2 Lerp2(Rect r, Vector2 t) { return {r.x + r.width * t.x, r.y + r.height * t.y}; }

// The point where a ray from the centre of the unit square at `angle` leaves the square.
Vector2 SquareEdgePoint(float angle) {
    float c = std::cos(angle), s = std::sin(angle);
    // Scales the direction so that its larger component becomes 0.5, which lands on an edge. Sine
    // and cosine are not zero together, so the division holds. At 45 degrees both are about 0.707,
    // and the result is the corner (1, 1).
    float k = 0.5f / std::max(std::fabs(c), std::fabs(s));
    return {0.5f + c * k, 0.5f + s * k};
}

void AddRadial(std::vector<Vertex>& v, std::vector<uint32_t>& idx, Rect r, Rect uv, Color32 col, float amount,
               int origin, bool clockwise) {
    // Start directions of the origins, counter-clockwise from +x: bottom, right, top, left.
    static const float kStart[4] = {-90, 0, 90, 180};
    // The double remainder brings negative origins into range too: -1 becomes 3, left.
    float start = kStart[((origin % 4) + 4) % 4] * Mathf::Deg2Rad;
    float sweep = amount * 2 * Mathf::PI * (clockwise ? -1.0f : 1.0f);
    // Boundary points: the start, every square corner passed, the end; a fan from the centre
    // then follows the square's edges exactly.
    std::vector<float> angles{start};
    float dir = clockwise ? -1.0f : 1.0f;
    // The range reaches well past a full turn either way from any start direction, so no corner on
    // the sweep is missed.
    for (int k = -8; k <= 8; ++k) {
        float corner = (45.0f + 90.0f * k) * Mathf::Deg2Rad;
        float along = (corner - start) * dir;
        // Keeps corners strictly between start and end; the small margin avoids a doubled point
        // when an end lies on a corner. From the top, clockwise with amount 0.5, the sweep runs
        // from 90 to -90 degrees and picks up 45 and -45, which gives the right half.
        if (along > 1e-5f && along < std::fabs(sweep) - 1e-5f) angles.push_back(corner);
    }
    // Corners were found in rising angle, which is backwards for a clockwise sweep. The start
    // stays first and the rest are put in sweep order.
    std::sort(angles.begin() + 1, angles.end(),
              [&](float a, float b) { return (a - start) * dir < (b - start) * dir; });
    angles.push_back(start + sweep);
    uint32_t b = static_cast<uint32_t>(v.size());
    v.push_back({Lerp2(r, {0.5f, 0.5f}), col, Lerp2(uv, {0.5f, 0.5f})});
    for (float a : angles) {
        Vector2 t = SquareEdgePoint(a);
        v.push_back({Lerp2(r, t), col, Lerp2(uv, t)});
    }
    // The centre is vertex b and the boundary points follow from b + 1, so n points make n - 1
    // triangles.
    for (uint32_t i = 1; i < angles.size(); ++i) {
        idx.push_back(b);
        idx.push_back(b + i);
        idx.push_back(b + i + 1);
    }
}
}  // namespace

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt || !sprite) return;
    Rect px = sprite->rect();
    // With both anchors at one point the size delta is the size itself, not an addition to a
    // stretched width or height.
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta({px.width, px.height});
}

Rect Image::DrawingRect() const {
    RectTransform* rt = rectTransform();
    Rect r = rt ? rt->rect() : Rect{};
    // Sliced images ignore preserveAspect and fill the whole rectangle.
    if (!preserveAspect || !sprite || type == Type::Sliced) return r;
    Rect px = sprite->rect();
    if (px.width <= 0 || px.height <= 0 || r.width <= 0 || r.height <= 0) return r;
    float spriteRatio = px.width / px.height;
    float rectRatio = r.width / r.height;
    Vector2 pv = rt->pivot();
    // The sprite is wider than the rectangle, so the width is kept and the height reduced, with
    // the spare space shared out by the pivot. A 200 x 100 sprite in a 100 x 100 rectangle becomes
    // 50 high, and a pivot of 0.5 moves it up by 25.
    if (spriteRatio > rectRatio) {
        float h = r.width / spriteRatio;
        r.y += (r.height - h) * pv.y;
        r.height = h;
    } else {
        float w = r.height * spriteRatio;
        r.x += (r.width - w) * pv.x;
        r.width = w;
    }
    return r;
}

// Appends to the lists and adds nothing when there is nothing to show; Draw checks for empty
// indices.
void Image::BuildMesh(std::vector<Vertex>& v, std::vector<uint32_t>& idx, Color color) const {
    Rect r = DrawingRect();
    if (r.width <= 0 || r.height <= 0) return;
    Rect uv = sprite ? sprite->uvRect() : Rect{0, 0, 1, 1};
    Color32 c = Color32::From(color);

    if (type == Type::Filled) {
        float amount = Mathf::Clamp01(fillAmount);
        // Written as a negated test so that a NaN amount returns here as well as zero.
        if (!(amount > 0)) return;
        if (fillMethod == FillMethod::Radial360) {
            // A full circle covers the whole rectangle, so two triangles do.
            if (amount >= 1) {
                AddQuad(v, idx, r, uv, c);
            } else {
                AddRadial(v, idx, r, uv, c, amount, fillOrigin, fillClockwise);
            }
            return;
        }
        bool horizontal = fillMethod == FillMethod::Horizontal;
        bool fromFar = fillOrigin == 1;  // Right or Top
        // The visible part runs from t0 to t1 as fractions. An amount of 0.25 from the far side
        // gives 0.75 to 1, the last quarter. The texture rectangle is cut by the same fractions,
        // so the sprite is uncovered, not squeezed.
        float t0 = fromFar ? 1 - amount : 0, t1 = fromFar ? 1 : amount;
        Rect fr = r, fuv = uv;
        if (horizontal) {
            fr = Rect::MinMaxRect(r.x + r.width * t0, r.y, r.x + r.width * t1, r.yMax());
            fuv = Rect::MinMaxRect(uv.x + uv.width * t0, uv.y, uv.x + uv.width * t1, uv.yMax());
        } else {
            fr = Rect::MinMaxRect(r.x, r.y + r.height * t0, r.xMax(), r.y + r.height * t1);
            fuv = Rect::MinMaxRect(uv.x, uv.y + uv.height * t0, uv.xMax(), uv.y + uv.height * t1);
        }
        AddQuad(v, idx, fr, fuv, c);
        return;
    }

    if (type == Type::Sliced && sprite && sprite->hasBorder() && sprite->texture()) {
        // Borders keep their size in canvas units (one texel at 100 pixels per unit is one
        // unit) and shrink together when the rectangle is smaller than both.
        Vector4 b = sprite->border();
        // Converts border texels to canvas units: at 200 pixels per unit, a border of 20 texels is
        // 10 units wide.
        float k = 100.0f / sprite->pixelsPerUnit();
        float l = b.x * k, bo = b.y * k, rt = b.z * k, t = b.w * k;
        // Borders of 30 and 10 in a width of 20 are scaled by 0.5 to 15 and 5, so they meet
        // without overlapping.
        if (l + rt > r.width && l + rt > 0) {
            float s = r.width / (l + rt);
            l *= s, rt *= s;
        }
        if (bo + t > r.height && bo + t > 0) {
            float s = r.height / (bo + t);
            bo *= s, t *= s;
        }
        float tw = static_cast<float>(sprite->texture()->width());
        float th = static_cast<float>(sprite->texture()->height());
        const float xs[4] = {r.x, r.x + l, r.xMax() - rt, r.xMax()};
        const float ys[4] = {r.y, r.y + bo, r.yMax() - t, r.yMax()};
        // Texture cuts use the unscaled border, so a border that was shrunk on screen still shows
        // all of its texels.
        const float us[4] = {uv.x, uv.x + b.x / tw, uv.xMax() - b.z / tw, uv.xMax()};
        const float vs[4] = {uv.y, uv.y + b.y / th, uv.yMax() - b.w / th, uv.yMax()};
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i) {
                // Leaves out cells without area, such as those of a zero border or a middle that
                // the borders have squeezed away.
                if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
                AddQuad(v, idx, Rect::MinMaxRect(xs[i], ys[j], xs[i + 1], ys[j + 1]),
                        Rect::MinMaxRect(us[i], vs[j], us[i + 1], vs[j + 1]), c);
            }
        return;
    }

    // Also reached by sliced images that lack a sprite, a border or a texture.
    AddQuad(v, idx, r, uv, c);
}

void Image::Draw(UiDrawContext& ctx) const {
    Color c = FinalColor(ctx.groupAlpha);
    if (c.a <= 0) return;
    RectTransform* rt = rectTransform();
    if (!rt) return;
    std::vector<Vertex> verts;
    std::vector<uint32_t> idx;
    BuildMesh(verts, idx, c);
    if (idx.empty()) return;
    const Matrix2D& m = rt->localToWorldMatrix();
    // The mesh is in the rectangle's local space; the draw list gets transformed positions.
    for (auto& vx : verts) vx.position = m.MultiplyPoint(vx.position);
    std::shared_ptr<const Texture> tex = sprite ? sprite->texture() : nullptr;
    ctx.list.DrawTriangles(verts, idx, tex, ctx.key);
}

}  // namespace engine
