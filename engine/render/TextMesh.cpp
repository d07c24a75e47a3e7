/*
 * Measures and draws a block of text placed by the object's transform. Bounds and drawing both
 * resolve the font first and give up on a missing font or empty text, and both take their size
 * from worldFontSize, so the box follows what is drawn.
 */
#include "engine/render/TextMesh.h"

#include "engine/core/Transform.h"

namespace engine {

float TextMesh::worldFontSize() const {
    return static_cast<float>(fontSize > 0 ? fontSize : 13) * characterSize * 0.1f;
}

const Font* TextMesh::ResolveFont() const {
    if (font) return font.get();
    // The static pointer keeps the default font alive, so the raw pointer returned from here stays
    // valid after the call.
    thread_local std::shared_ptr<Font> fallback;
    if (!fallback) fallback = Font::Default();
    return fallback.get();
}

Bounds TextMesh::bounds() const {
    const Font* f = ResolveFont();
    Vector3 p = transform()->position();
    if (!f || text.empty()) return Bounds(p, {});
    float size = worldFontSize();
    // Measured at a nominal resolution; the bounds only need to be close.
    Vector2 s = f->MeasureText(size, text, 0, 64.0f / std::max(size, 1e-3f));
    Vector3 scale = transform()->lossyScale();
    s = {s.x * std::fabs(scale.x), s.y * std::fabs(scale.y)};
    int h = HorizontalIndex(anchor), v = VerticalIndex(anchor);
    // The box needs its centre, not the anchor: at x 2 and width 4, a left anchor gives 4 and a
    // right anchor gives 0.
    float cx = p.x + (h == 0 ? s.x * 0.5f : h == 2 ? -s.x * 0.5f : 0);
    float cy = p.y + (v == 0 ? -s.y * 0.5f : v == 2 ? s.y * 0.5f : 0);
    return Bounds({cx, cy, p.z}, {s.x, s.y, 0});
}

void TextMesh::Draw(DrawList& list, const SortKey& key) {
    const Font* f = ResolveFont();
    if (!f || text.empty()) return;
    Color c = color * currentMaterial().color;
    if (c.a <= 0) return;
    list.DrawText(f, worldFontSize(), text, transform()->localToWorldMatrix(), c, anchor, 0, key);
}

}  // namespace engine
