/*
 * Paints the small pictures of the play effects from formulas, without image files. Each method
 * gives FeelPainted a shade function that turns a pixel's position into a colour, mostly from
 * distances to circles, rings and line segments. The sprite methods then wrap the texture with a
 * pixels-per-unit value that fixes its size in the world. Results are kept in function statics, so
 * later calls return the same shared object, and a change made to it shows wherever it is used.
 */
#include "game/Content/FeelArt.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/core/Math.h"
#include "engine/render/Color32.h"
#include "engine/render/Texture.h"

namespace Sparkwell::Content {
using engine::Color;
using engine::Color32;
using engine::Vector2;
using engine::Mathf::Clamp01;

namespace {
// Projects p onto the line through a and b, clamps the position to the segment and measures from
// there. For a = (0, 0), b = (2, 0), p = (3, 1) the ratio 6 / 4 is clamped to 1, so the distance
// is taken from b: about 1.41.
float SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
    Vector2 pa = p - a, ba = b - a;
    const float len2 = Vector2::Dot(ba, ba);
    // A segment of no length is treated as a point, which avoids dividing by zero.
    if (!(len2 > 0)) return pa.magnitude();
    float h = Clamp01(Vector2::Dot(pa, ba) / len2);
    return (pa - ba * h).magnitude();
}

// Blends two colours with straight, not premultiplied, alpha. White at 0.5 over black at 0.5 gives
// alpha 0.75 and brightness 0.5 / 0.75 = 0.67.
Color Over(Color under, Color over) {
    const float a = over.a + under.a * (1 - over.a);
    // Both layers are clear, and the division by a below would have no result.
    if (a <= 0) return Color(0, 0, 0, 0);
    auto mix = [&](float u, float o) { return (o * over.a + u * under.a * (1 - over.a)) / a; };
    return Color(mix(under.r, over.r), mix(under.g, over.g), mix(under.b, over.b), a);
}

// Painted from one colour per pixel, `shade(u, v)` with u, v the pixel centre in 0..1 from the
// first row; pixels shaded fully clear keep the clear fill.
template <class Shade>
std::shared_ptr<engine::Texture> FeelPainted(int w, int h, Shade shade,
                                             engine::TextureWrapMode wrapU = engine::TextureWrapMode::Clamp,
                                             engine::TextureWrapMode wrapV = engine::TextureWrapMode::Clamp) {
    // The painter can run long after this function has returned, so it captures the shade and
    // sizes by value.
    return engine::Texture::Painted(w, h, {0, 0, 0, 0}, [=](engine::Texture& t) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                Color c = shade((x + 0.5f) / w, (y + 0.5f) / h);
                if (c.a > 0) t.SetPixel(x, y, Color32::From(c));
            }
        t.wrapModeU = wrapU;
        t.wrapModeV = wrapV;
    });
}
}  // namespace

// Every texture here is painted when first shown: the level templates hold them, and headless runs
// (sim, the solver, tests) never draw them.
std::shared_ptr<engine::Texture> FeelArt::StarDot() {
    static std::shared_ptr<engine::Texture> t;
    if (t) return t;
    const int n = 32;
    t = FeelPainted(n, n, [](float u, float v) {
        float r = std::hypot(u * 2 - 1, v * 2 - 1);
        // The larger of two falloffs: a core that ends at radius 0.35 and a faint halo that
        // reaches the edge. At r = 0.5 the core is gone and the halo gives 0.4 * 0.25 = 0.1.
        return Color(1, 1, 1, std::max(Clamp01(1 - r / 0.35f), 0.4f * std::pow(Clamp01(1 - r), 2.0f)));
    });
    t->name = "StarDot";
    return t;
}

std::shared_ptr<engine::Sprite> FeelArt::BombBadge() {
    static std::shared_ptr<engine::Sprite> s;
    if (s) return s;
    const int n = 96;
    auto t = FeelPainted(n, n, [](float u, float v) {
        const Vector2 body(-0.1f, -0.15f);
        const float R = 0.58f;
        Vector2 p(u * 2 - 1, v * 2 - 1);
        // The width of one pixel in the -1..1 space used here. Distances below are negative inside
        // a shape, so Clamp01(0.5 - d / px) is 1 inside, 0 outside and blends over one pixel at
        // the edge.
        const float px = 2.0f / n;
        Color c(0, 0, 0, 0);
        // Dark rim round everything, then the body, its shine, the fuse and the spark.
        float dBody = (p - body).magnitude() - R;
        // The fuse starts inside the body, about 0.52 from its centre against a radius of 0.58, so
        // no gap opens between them.
        float dFuse = SegmentDistance(p, body + Vector2(0.3f, 0.42f), Vector2(0.52f, 0.62f)) - 0.07f;
        float dSpark = (p - Vector2(0.62f, 0.72f)).magnitude() - 0.16f;
        // The smallest distance is that of the joined outline; the rim widens it by 0.08.
        float dAll = std::min({dBody, dFuse, dSpark});
        c = Over(c, Color(0.05f, 0.04f, 0.06f, Clamp01(0.5f - (dAll - 0.08f) / px)));
        c = Over(c, Color(0.16f, 0.15f, 0.2f, Clamp01(0.5f - dBody / px)));
        float shine = Clamp01(1 - (p - (body + Vector2(-0.22f, 0.22f))).magnitude() / 0.2f);
        // Multiplying by the body's own coverage keeps the shine from spilling over its edge.
        c = Over(c, Color(0.8f, 0.85f, 1, 0.8f * shine * Clamp01(0.5f - dBody / px)));
        c = Over(c, Color(0.85f, 0.7f, 0.45f, Clamp01(0.5f - dFuse / px)));
        // A star-shaped spark.
        Vector2 q = p - Vector2(0.62f, 0.72f);
        float ang = std::atan2(q.y, q.x);
        // The radius swings between 0.02 and 0.18 five times round, which makes five points. The
        // tips stay within the dark rim, which reaches 0.16 + 0.08 = 0.24 here.
        float star = 0.1f + 0.08f * std::cos(ang * 5);
        float dStar = q.magnitude() - star;
        c = Over(c, Color(1, 0.85f, 0.25f, Clamp01(0.5f - dStar / px)));
        return Over(c, Color(1, 1, 0.8f, Clamp01(0.5f - (q.magnitude() - 0.05f) / px)));
    });
    // As many pixels per unit as the picture is wide, so the sprite is one unit across.
    s = engine::Sprite::Create(t, static_cast<float>(n));
    s->name = "BombBadge";
    return s;
}

std::shared_ptr<engine::Sprite> FeelArt::Cracks() {
    static std::shared_ptr<engine::Sprite> s;
    if (s) return s;
    const int n = 64;
    auto shade = [](float u, float v) {
        // A zig-zag crack across the tile and a branch, in tile units 0..1 (joined at the edges).
        const Vector2 pts[] = {{0, 0.5f},     {0.18f, 0.62f}, {0.34f, 0.4f}, {0.52f, 0.58f},
                               {0.7f, 0.36f}, {0.86f, 0.55f}, {1, 0.5f}};
        const Vector2 branch[] = {{0.52f, 0.58f}, {0.58f, 0.8f}, {0.5f, 1}};
        const Vector2 branch2[] = {{0.34f, 0.4f}, {0.3f, 0.18f}, {0.38f, 0}};
        Vector2 p(u, v);
        float d = 1e9f;
        // The first and last points share the height 0.5, so the main crack meets itself when the
        // tile repeats sideways.
        for (size_t i = 0; i + 1 < std::size(pts); ++i)
            d = std::min(d, SegmentDistance(p, pts[i], pts[i + 1]));
        // The added 0.006 thins the branches: their light core ends 0.012 from the line, against
        // 0.018 for the main crack.
        for (size_t i = 0; i + 1 < std::size(branch); ++i)
            d = std::min(d, SegmentDistance(p, branch[i], branch[i + 1]) + 0.006f);
        for (size_t i = 0; i + 1 < std::size(branch2); ++i)
            d = std::min(d, SegmentDistance(p, branch2[i], branch2[i + 1]) + 0.006f);
        // The dark band is wider than the light one and lies under it, which leaves a shadow along
        // both sides of the crack.
        float dark = Clamp01(1 - d / 0.04f), light = Clamp01(1 - d / 0.018f);
        return Over(Color(0.02f, 0.02f, 0.05f, 0.75f * dark), Color(0.85f, 0.95f, 1, light));
    };
    auto t = FeelPainted(n, n, shade, engine::TextureWrapMode::Repeat, engine::TextureWrapMode::Repeat);
    // 64 pixels at 32 per unit make one tile two units wide.
    s = engine::Sprite::Create(t, n / 2.0f);
    s->name = "Cracks";
    return s;
}

std::shared_ptr<engine::Sprite> FeelArt::Dash() {
    static std::shared_ptr<engine::Sprite> s;
    if (s) return s;
    const int w = 32, h = 8;
    auto shade = [](float u, float v) {
        // A rounded dash over 60 % of the tile, with a dark edge so it reads on light colours.
        float along = std::fabs(u - 0.3f) / 0.3f, across = std::fabs(v - 0.5f) * 2;
        float d = std::max(along, across);
        if (d > 1) return Color(0, 0, 0, 0);
        float core = d < 0.6f ? 1.0f : 0.25f;
        return Color(core, core, core, d < 0.6f ? 1.0f : 0.7f);
    };
    auto t = FeelPainted(w, h, shade, engine::TextureWrapMode::Repeat);
    // 64 pixels per unit: the tile is 0.5 units long and 8 / 64 = 0.125 high.
    s = engine::Sprite::Create(t, w / 0.5f);
    s->name = "Dash";
    return s;
}

std::shared_ptr<engine::Sprite> FeelArt::DashRing(int count) {
    // One sprite per dash count, kept for the life of the program.
    static std::map<int, std::shared_ptr<engine::Sprite>> made;
    if (auto it = made.find(count); it != made.end()) return it->second;
    const int n = 128;
    auto t = FeelPainted(n, n, [count](float u, float v) {
        float fx = u * 2 - 1, fy = v * 2 - 1;
        float r = std::hypot(fx, fy);
        float ang = std::atan2(fy, fx) / (2 * engine::Mathf::PI) + 0.5f;
        // The position within one dash and its gap, 0..1. A whole count makes the pattern close
        // where the angle wraps round.
        float seg = ang * count - std::floor(ang * count);
        // Lit from 0 to 0.6 of each sector, with the factor 40 softening the ends over 0.025 of
        // it.
        float on = Clamp01((0.3f - std::fabs(seg - 0.3f)) * 40);
        // The band ends at 0.93 + 0.05 = 0.98, just inside the picture's edge.
        float band = Clamp01(1 - std::fabs(r - 0.93f) / 0.05f);
        return Color(1, 1, 1, on * band);
    });
    auto s = engine::Sprite::Create(t, static_cast<float>(n));
    s->name = "DashRing";
    made[count] = s;
    return s;
}

std::shared_ptr<engine::Sprite> FeelArt::PortalHalo() {
    static std::shared_ptr<engine::Sprite> s;
    if (s) return s;
    const int n = 128;
    auto t = FeelPainted(n, n, [](float u, float v) {
        float r = std::hypot(u * 2 - 1, v * 2 - 1);
        if (r > 1) return Color(0, 0, 0, 0);
        float rim = Clamp01(1 - std::fabs(r - 0.78f) / 0.06f);
        // A weak glow from the centre plus a wide haze round the rim. At the rim's middle they
        // reach only about 0.4, so the rim itself decides the alpha there.
        float glow =
            std::pow(Clamp01(1 - r), 1.5f) * 0.55f + Clamp01(1 - std::fabs(r - 0.78f) / 0.25f) * 0.35f;
        return Color::Lerp(Color(0.45f, 0.8f, 1, 1), Color::white(), rim)
            .WithAlpha(Clamp01(std::max(rim, glow)));
    });
    s = engine::Sprite::Create(t, static_cast<float>(n));
    s->name = "PortalHalo";
    return s;
}

std::shared_ptr<engine::Sprite> FeelArt::PortalDashes() {
    static std::shared_ptr<engine::Sprite> s;
    if (s) return s;
    const int n = 128;
    auto t = FeelPainted(n, n, [](float u, float v) {
        float fx = u * 2 - 1, fy = v * 2 - 1;
        float r = std::hypot(fx, fy);
        float ang = std::atan2(fy, fx) / (2 * engine::Mathf::PI) + 0.5f;  // 0..1
        float seg = ang * 6 - std::floor(ang * 6);
        // Lit from 0.18 to 0.82 of each sector. Being centred, the dashes leave the seam where the
        // angle wraps inside a gap.
        float on = Clamp01((0.32f - std::fabs(seg - 0.5f)) * 30);
        float band = Clamp01(1 - std::fabs(r - 0.9f) / 0.045f);
        return Color(0.8f, 0.95f, 1, on * band);
    });
    s = engine::Sprite::Create(t, static_cast<float>(n));
    s->name = "PortalDashes";
    return s;
}

}  // namespace Sparkwell::Content
