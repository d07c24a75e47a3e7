/*
 * Rasterizes a list of coloured shapes into a sprite. The chained calls only record shapes and
 * settings; Paint then works out the bounds, walks the pixels and measures them against the shapes
 * through Distance. That distance drives the antialiased edges, the dark rim and the glow alike.
 * Paint changes nothing in the painter, so one recording can be painted again.
 */
#include "game/Content/AccessoryPainter.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Texture.h"

namespace Sparkwell::Content {
using namespace engine;

namespace {
// The figure's own resolution and rim, so accessories match its strokes.
constexpr float kAccessoryPixelsPerUnit = 192;
constexpr float kAccessoryInk = 0.028f;
constexpr int kAccessoryPad = 2;
const Color kAccessoryInkColor(18 / 255.0f, 18 / 255.0f, 30 / 255.0f, 1);

// Projects p onto the line and clamps to the ends: for a (0,0), b (4,0) and p (2,1), t is 8/16 =
// 0.5 and the result 1. When a and b coincide, t is 0 and the distance to a is returned.
float SegmentDistanceTo(Vector2 p, Vector2 a, Vector2 b) {
    Vector2 ab{b.x - a.x, b.y - a.y};
    float len2 = ab.x * ab.x + ab.y * ab.y;
    float t = len2 > 0 ? Mathf::Clamp01(((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / len2) : 0;
    return std::hypot(a.x + ab.x * t - p.x, a.y + ab.y * t - p.y);
}

// The colours are not premultiplied, hence the division by the resulting alpha. Half cover of an
// opaque colour over clear gives alpha 0.5 with the colour itself unchanged, so soft edges do not
// darken.
Color Over(Color top, float cover, Color under) {
    float a = cover * top.a + under.a * (1 - cover * top.a);
    if (a <= 0) return Color::clear();
    auto mix = [&](float t, float u) { return (t * cover * top.a + u * under.a * (1 - cover * top.a)) / a; };
    return {mix(top.r, under.r), mix(top.g, under.g), mix(top.b, under.b), a};
}
}  // namespace

AccessoryPainter& AccessoryPainter::Circle(Vector2 c, float r, Color color) {
    shapes_.push_back({Kind::Circle, c, {}, r, 0, {}, color, detail_});
    return *this;
}
AccessoryPainter& AccessoryPainter::Capsule(Vector2 a, Vector2 b, float r, Color color) {
    shapes_.push_back({Kind::Capsule, a, b, r, 0, {}, color, detail_});
    return *this;
}
AccessoryPainter& AccessoryPainter::Box(Vector2 c, Vector2 half, float round, Color color, float degrees) {
    shapes_.push_back({Kind::Box, c, half, round, degrees, {}, color, detail_});
    return *this;
}
AccessoryPainter& AccessoryPainter::Polygon(std::vector<Vector2> points, Color color, float round) {
    shapes_.push_back({Kind::Polygon, {}, {}, round, 0, std::move(points), color, detail_});
    return *this;
}
// The flag is copied into each shape as it is added, so it holds for the following shapes until
// Details(false).
AccessoryPainter& AccessoryPainter::Details(bool on) {
    detail_ = on;
    return *this;
}
// There is one glow per sprite and Paint reads it at the end, so a second call replaces the first
// and shapes added afterwards glow as well.
AccessoryPainter& AccessoryPainter::Glow(Color color, float width) {
    glowColor_ = color;
    glowWidth_ = width;
    return *this;
}

float AccessoryPainter::Distance(const Shape& s, Vector2 p) {
    switch (s.kind) {
        case Kind::Circle:
            return std::hypot(p.x - s.a.x, p.y - s.a.y) - s.r;
        case Kind::Capsule:
            return SegmentDistanceTo(p, s.a, s.b) - s.r;
        case Kind::Box: {
            float rad = -s.degrees * Mathf::Deg2Rad;
            float dx = p.x - s.a.x, dy = p.y - s.a.y;
            float lx = dx * std::cos(rad) - dy * std::sin(rad), ly = dx * std::sin(rad) + dy * std::cos(rad);
            // The extents shrink by the corner radius, which is subtracted again at the end, so
            // rounding keeps the outer size. With half extents 1 and radius 0.2, the local point
            // (1.5, 0) gives qx 0.7, qy -0.8 and a distance of 0.7 - 0.2 = 0.5.
            float qx = std::fabs(lx) - (s.b.x - s.r), qy = std::fabs(ly) - (s.b.y - s.r);
            float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
            return outside + std::min(std::max(qx, qy), 0.0f) - s.r;
        }
        case Kind::Polygon: {
            float d = 1e9f;
            bool inside = false;
            const auto& pts = s.points;
            for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
                d = std::min(d, SegmentDistanceTo(p, pts[j], pts[i]));
                // Even-odd test: each edge crossed to the right of p flips inside, which is why
                // either winding works. The first condition also guarantees that the two y values
                // differ, so the division below it cannot be by zero.
                if ((pts[i].y > p.y) != (pts[j].y > p.y) &&
                    p.x < (pts[j].x - pts[i].x) * (p.y - pts[i].y) / (pts[j].y - pts[i].y) + pts[i].x)
                    inside = !inside;
            }
            // Rounding pushes a polygon's outline outward by r, unlike Box.
            return (inside ? -d : d) - s.r;
        }
    }
    return 1e9f;
}

std::shared_ptr<Sprite> AccessoryPainter::Paint(const char* name) const {
    if (shapes_.empty()) return nullptr;
    // Bounds: sample each shape's extent generously from its defining points.
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    auto grow = [&](Vector2 p, float r) {
        minX = std::min(minX, p.x - r), maxX = std::max(maxX, p.x + r);
        minY = std::min(minY, p.y - r), maxY = std::max(maxY, p.y + r);
    };
    for (const auto& s : shapes_) {
        switch (s.kind) {
            case Kind::Circle:
                grow(s.a, s.r);
                break;
            case Kind::Capsule:
                grow(s.a, s.r), grow(s.b, s.r);
                break;
            case Kind::Box:
                // The half diagonal covers the box at any angle: half extents 3 and 4 reach at
                // most 5.
                grow(s.a, std::hypot(s.b.x, s.b.y));
                break;
            case Kind::Polygon:
                for (auto p : s.points) grow(p, s.r);
                break;
        }
    }
    const float margin = kAccessoryInk + glowWidth_ + (kAccessoryPad + 1) / kAccessoryPixelsPerUnit;
    minX -= margin, minY -= margin, maxX += margin, maxY += margin;
    const int w = std::max(1, static_cast<int>(std::ceil((maxX - minX) * kAccessoryPixelsPerUnit)));
    const int h = std::max(1, static_cast<int>(std::ceil((maxY - minY) * kAccessoryPixelsPerUnit)));
    auto t = Texture::Create(w, h, {255, 255, 255, 0});
    if (!t) return nullptr;
    const float px = 1 / kAccessoryPixelsPerUnit;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Vector2 p{minX + (x + 0.5f) * px, minY + (y + 0.5f) * px};
            float silhouette = 1e9f;
            Color c = Color::clear();
            for (const auto& s : shapes_) {
                float d = Distance(s, p);
                // With nothing but details the silhouette stays at 1e9, and neither rim nor glow
                // appears.
                if (!s.detail) silhouette = std::min(silhouette, d);
                // The edge fades over one pixel: cover is 1 from half a pixel inside, 0.5 on the
                // edge and 0 from half a pixel outside.
                float cover = Mathf::Clamp01(0.5f - d / px);
                if (cover > 0) c = Over(s.color, cover, c);
            }
            // The rim is solid out to about kAccessoryInk beyond the silhouette and is laid under
            // the shapes, so it shows only where they leave a pixel partly or wholly clear.
            float rim = Mathf::Clamp01(0.5f - (silhouette - kAccessoryInk) / px);
            Color pixel =
                Over(c, 1, Color(kAccessoryInkColor.r, kAccessoryInkColor.g, kAccessoryInkColor.b, rim));
            if (glowWidth_ > 0 && silhouette > 0) {
                // Squaring softens the fade: halfway out, g is 0.5 and a quarter of the glow's
                // alpha remains.
                float g = Mathf::Clamp01(1 - silhouette / glowWidth_);
                pixel = Over(pixel, 1, glowColor_.WithAlpha(glowColor_.a * g * g));
            }
            t->SetPixel(x, y, Color32::From(pixel));
        }
    t->name = name;
    // Places the origin, where the accessory is attached, as a fraction of the texture. Dividing
    // by w * px rather than by maxX - minX accounts for the size having been rounded up to whole
    // pixels.
    Vector2 pivot{-minX / (w * px), -minY / (h * px)};
    auto s = Sprite::Create(t, Rect(0, 0, static_cast<float>(w), static_cast<float>(h)), pivot,
                            kAccessoryPixelsPerUnit);
    if (s) s->name = name;
    return s;
}

}  // namespace Sparkwell::Content
