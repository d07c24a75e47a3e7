/*
 * Turns a sprite into quads in the object's local space, with the pivot at the origin, and sends
 * them through the object's transform into a draw list. localRect supplies the rectangle for both
 * bounds and Draw, so the two agree on the extent. Draw then picks one quad, a 9-slice or a grid
 * of tiles according to drawMode.
 */
#include "engine/render/SpriteRenderer.h"

#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

void SpriteRenderer::SetSprite(std::shared_ptr<Sprite> s) {
    sprite_ = std::move(s);
    // A size that is already set, even on one axis, survives a change of sprite.
    if (sprite_ && size.x == 0 && size.y == 0) size = sprite_->size();
}

Rect SpriteRenderer::localRect() const {
    if (!sprite_) return {};
    if (drawMode == SpriteDrawMode::Simple) return sprite_->localBounds();
    Vector2 p = sprite_->pivot();
    return {-p.x * size.x, -p.y * size.y, size.x, size.y};
}

Bounds SpriteRenderer::bounds() const {
    Rect r = localRect();
    // Mirroring about the origin swaps the edges: a rectangle from -0.25 to 0.75 becomes -0.75 to
    // 0.25, with its width unchanged.
    if (flipX) r.x = -r.xMax();
    if (flipY) r.y = -r.yMax();
    const Matrix2D& m = transform()->localToWorldMatrix();
    // All four corners are needed, since under rotation any of them may be the extreme one.
    Vector2 c[4] = {m.MultiplyPoint(r.min()), m.MultiplyPoint({r.xMax(), r.y}), m.MultiplyPoint(r.max()),
                    m.MultiplyPoint({r.x, r.yMax()})};
    Vector2 mn = c[0], mx = c[0];
    for (auto& p : c) mn = Vector2::Min(mn, p), mx = Vector2::Max(mx, p);
    float z = transform()->worldZ();
    return Bounds::MinMax({mn.x, mn.y, z}, {mx.x, mx.y, z});
}

void SpriteRenderer::Draw(DrawList& list, const SortKey& key) {
    if (!sprite_) return;
    const Material& mat = currentMaterial();
    Color tint = color * mat.color;
    if (tint.a <= 0) return;
    Matrix2D m = transform()->localToWorldMatrix();
    // Mirroring about the pivot is a negative local scale.
    if (flipX || flipY) {
        Matrix2D flip;
        flip.a = flipX ? -1.0f : 1.0f;
        flip.d = flipY ? -1.0f : 1.0f;
        // On the right, the flip acts on local points before the object's own transform, so it
        // mirrors along the object's axes, not the world's.
        m = m * flip;
    }
    Rect r = localRect();
    if (!(r.width > 0 && r.height > 0)) return;
    auto emit = [&](Rect local, Rect uv) {
        Vector2 c[4] = {m.MultiplyPoint(local.min()), m.MultiplyPoint({local.xMax(), local.y}),
                        m.MultiplyPoint(local.max()), m.MultiplyPoint({local.x, local.yMax()})};
        list.DrawQuad(c, tint, sprite_->texture(), uv, key);
    };
    Rect uv = sprite_->uvRect();
    switch (drawMode) {
        case SpriteDrawMode::Simple:
            emit(r, uv);
            break;
        case SpriteDrawMode::Sliced: {
            if (!sprite_->hasBorder()) {
                emit(r, uv);
                break;
            }
            // Slice in local space, then move the quads through the transform.
            DrawList local(list.space());
            local.DrawSprite(*sprite_, r, tint, key);
            std::vector<Vertex> vs(local.vertices());
            for (Vertex& v : vs) v.position = m.MultiplyPoint(v.position);
            list.DrawTriangles(vs, local.indices(), sprite_->texture(), key);
            break;
        }
        case SpriteDrawMode::Tiled: {
            Vector2 tile = sprite_->size();
            if (!(tile.x > 0 && tile.y > 0)) break;
            // The small tolerance keeps rounding from adding a sliver: 3.00001 tiles wide gives 3
            // columns, while 2.5 still gives 3.
            int nx = static_cast<int>(std::ceil(r.width / tile.x - 1e-4f));
            int ny = static_cast<int>(std::ceil(r.height / tile.y - 1e-4f));
            // A huge size with a tiny sprite would make millions of quads; cap the work.
            if (static_cast<long>(nx) * ny > 20000) {
                emit(r, uv);
                break;
            }
            for (int j = 0; j < ny; ++j)
                for (int i = 0; i < nx; ++i) {
                    float x0 = r.x + i * tile.x, y0 = r.y + j * tile.y;
                    float x1 = std::min(x0 + tile.x, r.xMax()), y1 = std::min(y0 + tile.y, r.yMax());
                    // A cut tile shows the matching part of the texture instead of squeezing it:
                    // at 2.5 tiles wide, the third column is half a tile and takes the left half
                    // of the uv range.
                    float fu = (x1 - x0) / tile.x, fv = (y1 - y0) / tile.y;
                    emit(Rect::MinMaxRect(x0, y0, x1, y1), {uv.x, uv.y, uv.width * fu, uv.height * fv});
                }
            break;
        }
    }
}

}  // namespace engine
