/*
 * Collects triangles in shared vertex and index arrays and groups them into commands by texture,
 * sort key and clip rectangle. Quads, sprites and text pass through DrawQuad to Allocate, which
 * asks CommandFor for a command to extend; DrawTriangles checks its indices and then calls
 * Allocate too. The top of the clip stack is read when geometry is added, so a clip must be pushed
 * before the drawing it limits. Sort reorders the commands and leaves vertices and indices in
 * place, and Clear empties the list for the next build.
 */
#include "engine/render/DrawList.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Font.h"
#include "engine/render/Sprite.h"

namespace engine {

DrawCommand& DrawList::CommandFor(const std::shared_ptr<const Texture>& texture, SortKey key) {
    bool clipped = !clipStack_.empty();
    Rect clip = clipped ? clipStack_.back() : Rect{};
    if (!commands_.empty()) {
        DrawCommand& last = commands_.back();
        // A command can grow only while its index run ends at the end of the array. After Sort the
        // last command may cover an earlier run, and raising its count would take in another
        // command's indices.
        if (last.key == key && last.texture == texture && last.clipped == clipped &&
            (!clipped || last.clip == clip) && last.firstIndex + last.indexCount == indices_.size())
            return last;
    }
    DrawCommand c;
    c.key = key;
    c.texture = texture;
    c.firstIndex = static_cast<uint32_t>(indices_.size());
    c.clipped = clipped;
    c.clip = clip;
    // Keeps the submission number, which the position in commands_ no longer shows after Sort.
    c.sequence = sequence_++;
    commands_.push_back(std::move(c));
    return commands_.back();
}

bool DrawList::DrawTriangles(std::span<const Vertex> vertices, std::span<const uint32_t> indices,
                             std::shared_ptr<const Texture> texture, SortKey key) {
    if (indices.size() % 3 != 0) {
        Log::Error("DrawList: index count " + std::to_string(indices.size()) + " is not a multiple of 3");
        return false;
    }
    // The whole index list is checked before anything is added, so a rejected call leaves the list
    // unchanged. With 4 vertices the highest accepted index is 3.
    for (uint32_t i : indices)
        if (i >= vertices.size()) {
            Log::Error("DrawList: index " + std::to_string(i) + " out of range for " +
                       std::to_string(vertices.size()) + " vertices");
            return false;
        }
    if (indices.empty()) return true;
    Allocation a = Allocate(static_cast<uint32_t>(vertices.size()), static_cast<uint32_t>(indices.size()),
                            std::move(texture), key);
    std::copy(vertices.begin(), vertices.end(), a.vertices);
    for (size_t k = 0; k < indices.size(); ++k) a.indices[k] = a.baseVertex + indices[k];
    return true;
}

DrawList::Allocation DrawList::Allocate(uint32_t vertexCount, uint32_t indexCount,
                                        std::shared_ptr<const Texture> texture, SortKey key) {
    // This must come before indices_ grows: CommandFor compares the last command's end with
    // indices_.size() and uses that size as the firstIndex of a new command.
    DrawCommand& cmd = CommandFor(texture, key);
    cmd.indexCount += indexCount;
    size_t v0 = vertices_.size(), i0 = indices_.size();
    vertices_.resize(v0 + vertexCount);
    indices_.resize(i0 + indexCount);
    // The pointers lead into the vectors' storage, which a later Allocate may move; baseVertex is
    // a plain number and outlasts that.
    return {vertices_.data() + v0, indices_.data() + i0, static_cast<uint32_t>(v0)};
}

void DrawList::DrawQuad(Rect r, Color color, std::shared_ptr<const Texture> texture, Rect uv, SortKey key) {
    Vector2 c[4] = {{r.x, r.y}, {r.xMax(), r.y}, {r.xMax(), r.yMax()}, {r.x, r.yMax()}};
    DrawQuad(c, color, std::move(texture), uv, key);
}

void DrawList::DrawQuad(const Vector2 corners[4], Color color, std::shared_ptr<const Texture> texture,
                        Rect uv, SortKey key) {
    Color32 c = Color32::From(color);
    Allocation a = Allocate(4, 6, std::move(texture), key);
    a.vertices[0] = {corners[0], c, {uv.x, uv.y}};
    a.vertices[1] = {corners[1], c, {uv.xMax(), uv.y}};
    a.vertices[2] = {corners[2], c, {uv.xMax(), uv.yMax()}};
    a.vertices[3] = {corners[3], c, {uv.x, uv.yMax()}};
    // Two triangles share the diagonal from corner 0 to corner 2. With baseVertex 8 the stored
    // indices are 8, 9, 10, 8, 10, 11.
    const uint32_t q[6] = {0, 1, 2, 0, 2, 3};
    for (int i = 0; i < 6; ++i) a.indices[i] = a.baseVertex + q[i];
}

void DrawList::DrawSprite(const Sprite& sprite, Rect rect, Color color, SortKey key) {
    Rect uv = sprite.uvRect();
    if (!sprite.hasBorder()) {
        DrawQuad(rect, color, sprite.texture(), uv, key);
        return;
    }
    // Nine slices: the borders keep their size (shrunk in proportion when the rect is too small).
    const Vector4 b = sprite.border();
    const float ppu = sprite.pixelsPerUnit();
    float l = b.x / ppu, bo = b.y / ppu, r = b.z / ppu, t = b.w / ppu;
    // Both sides shrink by one factor so that they meet without overlapping: l = 3 and r = 1 in a
    // rect 2 wide give k = 0.5, so 1.5 and 0.5, with no room left for the middle column.
    if (l + r > rect.width && l + r > 0) {
        float k = rect.width / (l + r);
        l *= k, r *= k;
    }
    if (bo + t > rect.height && bo + t > 0) {
        float k = rect.height / (bo + t);
        bo *= k, t *= k;
    }
    const float tw = static_cast<float>(sprite.texture()->width()),
                th = static_cast<float>(sprite.texture()->height());
    const float xs[4] = {rect.x, rect.x + l, rect.xMax() - r, rect.xMax()};
    const float ys[4] = {rect.y, rect.y + bo, rect.yMax() - t, rect.yMax()};
    // The texture cuts use the unshrunk border, so a corner squeezed on the target still shows its
    // full part of the image.
    const float us[4] = {uv.x, uv.x + b.x / tw, uv.xMax() - b.z / tw, uv.xMax()};
    const float vs[4] = {uv.y, uv.y + b.y / th, uv.yMax() - b.w / th, uv.yMax()};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            DrawQuad(Rect::MinMaxRect(xs[i], ys[j], xs[i + 1], ys[j + 1]), color, sprite.texture(),
                     Rect::MinMaxRect(us[i], vs[j], us[i + 1], vs[j + 1]), key);
        }
}

void DrawList::DrawText(const Font* font, float size, std::string_view utf8, Vector2 position, Color color,
                        TextAnchor alignment, float maxWidth, SortKey key) {
    Matrix2D m;
    m.tx = position.x;
    m.ty = position.y;
    DrawText(font, size, utf8, m, color, alignment, maxWidth, key);
}

void DrawList::DrawText(const Font* font, float size, std::string_view utf8, const Matrix2D& m, Color color,
                        TextAnchor alignment, float maxWidth, SortKey key) {
    if (!font || utf8.empty()) return;
    // The raster size follows how large the text ends up on the target.
    float scale = std::sqrt(std::fabs(m.a * m.d - m.b * m.c));
    TextLayout layout;
    // The root of the determinant averages the two axes: a scale of 4 by 1 gives 2. A flattened
    // matrix gives 0 and falls back to 1, because Layout returns no glyphs for a pixelsPerUnit of
    // 0.
    font->Layout(size, utf8, alignment, maxWidth, pixelsPerUnit_ * (scale > 0 ? scale : 1), layout);
    for (const PlacedGlyph& g : layout.glyphs) {
        const Rect& r = g.rect;
        Vector2 c[4] = {m.MultiplyPoint({r.x, r.y}), m.MultiplyPoint({r.xMax(), r.y}),
                        m.MultiplyPoint({r.xMax(), r.yMax()}), m.MultiplyPoint({r.x, r.yMax()})};
        DrawQuad(c, color, font->page(g.page), g.uv, key);
    }
}

Vector2 DrawList::MeasureText(const Font* font, float size, std::string_view utf8, float maxWidth) const {
    if (!font) return {};
    return font->MeasureText(size, utf8, maxWidth, pixelsPerUnit_);
}

void DrawList::PushClipRect(Rect r) {
    if (!clipStack_.empty()) {
        const Rect& o = clipStack_.back();
        float x0 = std::max(r.x, o.x), y0 = std::max(r.y, o.y);
        float x1 = std::min(r.xMax(), o.xMax()), y1 = std::min(r.yMax(), o.yMax());
        // Clips that do not meet become a zero-size rectangle rather than a negative one: 0..10
        // and 20..30 give x0 = 20 and x1 = 10, and x1 is raised to 20.
        r = Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
    }
    clipStack_.push_back(r);
}

void DrawList::PopClipRect() {
    if (!clipStack_.empty()) clipStack_.pop_back();
}

// Take vertices().size() before drawing and pass it here. The range runs to the end of the list,
// so call this before drawing anything that should keep its size.
void DrawList::ScaleVertices(size_t firstVertex, Vector2 pivot, Vector2 scale) {
    for (size_t i = firstVertex; i < vertices_.size(); ++i) {
        Vector2& p = vertices_[i].position;
        p = {pivot.x + (p.x - pivot.x) * scale.x, pivot.y + (p.y - pivot.y) * scale.y};
    }
}

void DrawList::FadeVertices(size_t firstVertex, float factor) {
    const float f = factor < 0 ? 0 : factor > 1 ? 1 : factor;
    // Adding 0.5 rounds to the nearest byte: alpha 255 at factor 0.5 is 127.5 and is stored as
    // 128.
    for (size_t i = firstVertex; i < vertices_.size(); ++i)
        vertices_[i].color.a = static_cast<uint8_t>(vertices_[i].color.a * f + 0.5f);
}

void DrawList::Clear() {
    vertices_.clear();
    indices_.clear();
    commands_.clear();
    clipStack_.clear();
    sequence_ = 0;
}

void DrawList::Sort() {
    std::stable_sort(commands_.begin(), commands_.end(),
                     [](const DrawCommand& a, const DrawCommand& b) { return a.key < b.key; });
}

}  // namespace engine
