#include "game/Content/ProceduralArt.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Color32.h"

namespace Sparkwell::Content {
using engine::Color;
using engine::Color32;
using engine::Mathf::Clamp01;

namespace {
// Signed distance to a rounded square of half-size 1 with corner radius r, in [-1, 1] units.
float RoundedBoxDistance(float x, float y, float r) {
    float qx = std::fabs(x) - (1 - r), qy = std::fabs(y) - (1 - r);
    float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

// Shading of a block picture by distance to its edge (negative inside), distance to centre and
// height (-1 bottom .. 1 top).
Color32 BlockShade(float edgeDist, float centre, float height, bool lit, float px) {
    float alpha = Clamp01(0.5f - edgeDist / px);
    if (alpha <= 0) return {255, 255, 255, 0};
    float rim = Clamp01(1 - (-edgeDist) / 0.12f);
    float v;
    if (lit) {
        float glow = 1 - Clamp01(centre);  // brighter towards the middle
        v = 0.86f + 0.14f * glow;
        v = v * (1 - 0.3f * rim) + 0.3f * rim;
    } else {
        // Dim and matte, lit softly from above, so it reads as waiting to be lit.
        v = 0.27f + 0.05f * height + 0.14f * rim;
    }
    auto b = static_cast<uint8_t>(Clamp01(v) * 255);
    return {b, b, b, static_cast<uint8_t>(alpha * 255)};
}

std::shared_ptr<engine::Texture> MakeBox(bool lit) {
    const int n = 64;
    auto t = engine::Texture::Create(n, n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            float fx = (x + 0.5f) / n * 2 - 1, fy = (y + 0.5f) / n * 2 - 1;
            float d = RoundedBoxDistance(fx, fy, 0.18f);
            t->SetPixel(x, y, BlockShade(d, std::sqrt(fx * fx + fy * fy) / 1.41f, fy, lit, 2.0f / n));
        }
    t->name = lit ? "BoxLit" : "BoxUnlit";
    return t;
}

std::shared_ptr<engine::Texture> MakeCircle(bool lit) {
    const int n = 96;
    auto t = engine::Texture::Create(n, n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            float fx = (x + 0.5f) / n * 2 - 1, fy = (y + 0.5f) / n * 2 - 1;
            float r = std::sqrt(fx * fx + fy * fy);
            t->SetPixel(x, y, BlockShade(r - 1, r, fy, lit, 2.0f / n));
        }
    t->name = lit ? "CircleLit" : "CircleUnlit";
    return t;
}
}  // namespace

std::vector<Color> ProceduralArt::BlockPalette() {
    return {
        // Luminance steps of about 12 L* apart, so the blocks stay apart without hue.
        Color::FromBytes(255, 228, 84),  // 0 yellow, the lightest
        Color::FromBytes(80, 160, 255),  // 1 blue
        Color::FromBytes(235, 60, 65),   // 2 red
        Color::FromBytes(90, 215, 135),  // 3 green
        Color::FromBytes(120, 60, 205),  // 4 violet, the darkest
    };
}

std::shared_ptr<engine::Sprite> ProceduralArt::BoxSprite(bool lit) {
    static std::shared_ptr<engine::Sprite> s[2];
    auto& sp = s[lit];
    if (!sp) {
        sp = engine::Sprite::Create(MakeBox(lit), engine::Rect(0, 0, 64, 64), {0.5f, 0.5f}, 64,
                                    engine::Vector4(12, 12, 12, 12));
        sp->name = lit ? "BlockBoxLit" : "BlockBoxUnlit";
    }
    return sp;
}

std::shared_ptr<engine::Sprite> ProceduralArt::CircleSprite(bool lit) {
    static std::shared_ptr<engine::Sprite> s[2];
    auto& sp = s[lit];
    if (!sp) {
        sp = engine::Sprite::Create(MakeCircle(lit), 96);
        sp->name = lit ? "BlockCircleLit" : "BlockCircleUnlit";
    }
    return sp;
}

std::shared_ptr<engine::Texture> ProceduralArt::FillTexture(bool lit) {
    static std::shared_ptr<engine::Texture> t[2];
    if (!t[lit]) {
        // Mesh fills (circles, polygons) sample this flat picture; the mesh carries the shape.
        const int n = 16;
        t[lit] = engine::Texture::Create(n, n);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                float fx = (x + 0.5f) / n * 2 - 1, fy = (y + 0.5f) / n * 2 - 1;
                float r = std::sqrt(fx * fx + fy * fy) / 1.41f;
                float v = lit ? 0.88f + 0.12f * (1 - r) : 0.3f;
                auto b = static_cast<uint8_t>(v * 255);
                t[lit]->SetPixel(x, y, {b, b, b, 255});
            }
        t[lit]->SetWrapMode(engine::TextureWrapMode::Repeat);
        t[lit]->name = lit ? "FillLit" : "FillUnlit";
    }
    return t[lit];
}

std::shared_ptr<engine::Texture> ProceduralArt::OutlineTexture(bool lit) {
    static std::shared_ptr<engine::Texture> t[2];
    if (t[lit]) return t[lit];
    const int w = 128, h = 64, half = h / 2, sub = 4;
    constexpr int teeth = kOutlineTeeth;
    const float base = lit ? 1.0f : 0.55f;
    auto tex = engine::Texture::Create(w, h, {0, 0, 0, 0});
    // Within a half, `across` runs over the strip from its inner side (0) to its outer side (1); the
    // edge line itself is at 0.5. Coverage is supersampled so the teeth stay sharp but not jagged.
    auto band = [](float across) { return std::fabs(across - 0.5f) < 0.15f; };
    // A tooth rises from just inside the block's edge (0.36) to the strip's outer side, so it
    // stands well clear of the outline: a spike must read at a glance.
    constexpr float kBase = 0.36f, kTip = 0.995f;
    auto tooth = [](float u, float across) {
        float frac = u * teeth - std::floor(u * teeth);
        float height = kBase + (kTip - kBase) * (1 - std::fabs(frac - 0.5f) * 2);
        return across >= kBase && across <= height;
    };
    // Each tooth is a faceted blade, one face catching the light: it reads as sharp, not as a frill.
    auto litFace = [](float u) { return u * teeth - std::floor(u * teeth) < 0.5f; };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool spiked = y >= half;
            float lineCover = 0, toothCover = 0, rimCover = 0, shadeCover = 0, edgeCover = 0;
            for (int sy = 0; sy < sub; ++sy)
                for (int sx = 0; sx < sub; ++sx) {
                    float u = (x + (sx + 0.5f) / sub) / w;
                    float across = ((y % half) + (sy + 0.5f) / sub) / half;
                    if (spiked && tooth(u, across)) {
                        toothCover += 1;
                        // A dark rim inside each tooth's outline gives it a crisp edge on any colour,
                        // and a bright line just inside the rim of the lit face makes the edge glint.
                        auto inside = [&](float d) {
                            return tooth(u + d / teeth, across) && tooth(u - d / teeth, across) &&
                                   tooth(u, across + d) && tooth(u, across - d);
                        };
                        if (!inside(2.2f / half))
                            rimCover += 1;
                        else if (litFace(u) && !inside(4.2f / half))
                            edgeCover += 1;
                        else if (!litFace(u))
                            shadeCover += 1;
                    } else if (band(across)) {
                        lineCover += 1;
                    }
                }
            const float n = sub * sub;
            float a = (lineCover + toothCover) / n;
            if (a <= 0) continue;
            float lineV = base, toothV = 0.82f, shadeV = 0.45f, rimV = 0.04f, edgeV = 1.0f;
            float v = (lineCover * lineV + (toothCover - rimCover - shadeCover - edgeCover) * toothV +
                       shadeCover * shadeV + rimCover * rimV + edgeCover * edgeV) /
                      std::max(1.0f, lineCover + toothCover);
            auto b = static_cast<uint8_t>(Clamp01(v) * 255);
            tex->SetPixel(x, y, {b, b, b, static_cast<uint8_t>(Clamp01(a) * 255)});
        }
    tex->wrapModeU = engine::TextureWrapMode::Repeat;
    tex->name = lit ? "OutlineLit" : "OutlineUnlit";
    t[lit] = tex;
    return tex;
}

std::shared_ptr<engine::Sprite> ProceduralArt::Disc(int size, Color c, float softness) {
    auto t = engine::Texture::Create(size, size, {0, 0, 0, 0});
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float fx = (x + 0.5f) / size * 2 - 1, fy = (y + 0.5f) / size * 2 - 1;
            float r = std::sqrt(fx * fx + fy * fy);
            float a = Clamp01((1 - r) / std::max(softness, 1e-3f));
            t->SetPixel(x, y, Color32::From(c.WithAlpha(c.a * a)));
        }
    return engine::Sprite::Create(t, static_cast<float>(size));
}

std::shared_ptr<engine::Sprite> ProceduralArt::PolyDot() {
    static std::shared_ptr<engine::Sprite> s;
    if (!s) {
        // A small round joint that only softens the corner where outline edges meet; big bright
        // dots read as editor handles.
        const int n = 48;
        auto t = engine::Texture::Create(n, n, {0, 0, 0, 0});
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                float fx = (x + 0.5f) / n * 2 - 1, fy = (y + 0.5f) / n * 2 - 1;
                float a = Clamp01(0.5f - (std::sqrt(fx * fx + fy * fy) - 0.42f) / (2.0f / n));
                if (a > 0) t->SetPixel(x, y, Color32::From(Color(0.9f, 0.9f, 0.9f, a)));
            }
        s = engine::Sprite::Create(t, static_cast<float>(n));
        s->name = "PolyDot";
    }
    return s;
}

std::shared_ptr<engine::Sprite> ProceduralArt::Star(bool filled) {
    static std::shared_ptr<engine::Sprite> s[2];
    if (s[filled]) return s[filled];
    const int n = 64;
    auto t = engine::Texture::Create(n, n, {0, 0, 0, 0});
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            float fx = (x + 0.5f) / n * 2 - 1, fy = (y + 0.5f) / n * 2 - 1;
            float r = std::sqrt(fx * fx + fy * fy);
            float ang = std::atan2(fx, fy);  // 0 at the top
            float k = std::cos(5 * ang);     // five points
            float edge = 0.55f + 0.4f * std::pow((k + 1) / 2, 2.0f);
            float d = r - edge;
            float a = Clamp01(0.5f - d / (2.0f / n));
            if (a <= 0) continue;
            Color32 c;
            if (filled) {
                float g = Clamp01(1 - r / edge);
                c = Color32::From(Color(1, 0.78f + 0.2f * g, 0.25f + 0.5f * g, a));
            } else {
                bool rim = d > -0.12f;
                c = rim ? Color32::From(Color(1, 1, 1, a * 0.9f)) : Color32::From(Color(1, 1, 1, a * 0.18f));
            }
            t->SetPixel(x, y, c);
        }
    s[filled] = engine::Sprite::Create(t, 64);
    s[filled]->name = filled ? "StarFilled" : "StarEmpty";
    return s[filled];
}

std::shared_ptr<engine::Sprite> ProceduralArt::WallSprite() {
    static std::shared_ptr<engine::Sprite> s;
    if (s) return s;
    // Slate masonry: walls read as solid, and their cool grey and courses of stone keep them apart
    // from the rounded, coloured blocks. Two courses per tile, the second offset half a stone, so
    // the tile repeats without seams.
    const int n = 32, course = 16, mortar = 2;
    auto t = engine::Texture::Create(n, n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            int row = y / course, inY = y % course;
            int inX = (x + row * (n / 2)) % n;
            float v;
            if (inY < mortar || inX < mortar) {
                v = 0.16f;
            } else {
                // Top-lit bevel on each stone, and a little grain so large walls are not flat.
                float top = inY >= course - 2 ? 0.1f : 0.0f, left = inX < mortar + 2 ? 0.05f : 0.0f;
                float bottom = inY < mortar + 2 ? -0.06f : 0.0f;
                uint32_t hsh = static_cast<uint32_t>(x * 2654435761u ^ y * 40503u);
                float grain = static_cast<float>(hsh % 7) / 7.0f * 0.03f;
                v = 0.34f + top + left + bottom + grain + 0.03f * row;
            }
            t->SetPixel(x, y, Color32::From(Color(v * 0.92f, v * 0.97f, v * 1.1f, 1)));
        }
    t->SetWrapMode(engine::TextureWrapMode::Repeat);
    s = engine::Sprite::Create(t, 32);
    s->name = "Wall";
    return s;
}

std::shared_ptr<engine::Sprite> ProceduralArt::Background() {
    static std::shared_ptr<engine::Sprite> s;
    if (s) return s;
    // A deep night gradient with two faint nebula glows and soft stars of a few sizes; sharp specks
    // at this size would read as noise once scaled to the screen.
    const int w = 180, h = 320, cell = 12;
    // Painted when first shown: headless runs never draw the sky.
    auto t = engine::Texture::Painted(w, h, {255, 255, 255, 255}, [w, h, cell](engine::Texture& t) {
        const Color top = Color::FromBytes(38, 28, 78), bottom = Color::FromBytes(12, 14, 34);
        const Color haze1 = Color::FromBytes(90, 50, 140), haze2 = Color::FromBytes(30, 90, 130);
        auto blob = [](float x, float y, float cx, float cy, float r) {
            float d = std::hypot(x - cx, y - cy) / r;
            return Clamp01(1 - d * d);
        };
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                float fx = static_cast<float>(x) / w, fy = static_cast<float>(y) / h;
                Color c = Color::Lerp(bottom, top, fy);
                c = Color::Lerp(c, haze1, 0.22f * blob(fx, fy * 1.78f, 0.8f, 1.35f, 0.6f));
                c = Color::Lerp(c, haze2, 0.16f * blob(fx, fy * 1.78f, 0.15f, 0.45f, 0.55f));
                // One star at most per cell, at a hashed spot, size and brightness.
                float star = 0;
                for (int cy = y / cell - 1; cy <= y / cell + 1; ++cy)
                    for (int cx = x / cell - 1; cx <= x / cell + 1; ++cx) {
                        uint32_t hsh = static_cast<uint32_t>(cx * 73856093u ^ cy * 19349663u);
                        hsh = (hsh ^ (hsh >> 13)) * 1274126177u;
                        if (hsh % 100 >= 28) continue;
                        float sx = cx * cell + (hsh >> 8) % cell + 0.5f,
                              sy = cy * cell + (hsh >> 16) % cell + 0.5f;
                        float radius = 0.6f + static_cast<float>((hsh >> 24) % 4) * 0.35f;
                        float glow = Clamp01(1 - std::hypot(x + 0.5f - sx, y + 0.5f - sy) / (radius + 0.8f));
                        star = std::max(star, glow * (0.25f + 0.12f * static_cast<float>((hsh >> 4) % 4)));
                    }
                c = Color::Lerp(c, Color::FromBytes(220, 230, 255), star);
                t.SetPixel(x, y, Color32::From(c));
            }
    });
    s = engine::Sprite::Create(t, 18);  // 10 x ~17.8 world units before fitting
    s->name = "Background";
    return s;
}

std::shared_ptr<engine::Sprite> ProceduralArt::Ring() {
    static std::shared_ptr<engine::Sprite> s;
    if (s) return s;
    const int n = 64;
    auto t = engine::Texture::Create(n, n, {0, 0, 0, 0});
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            float fx = (x + 0.5f) / n * 2 - 1, fy = (y + 0.5f) / n * 2 - 1;
            float r = std::sqrt(fx * fx + fy * fy);
            float a = Clamp01(1 - std::fabs(r - 0.78f) / 0.16f);
            float core = Clamp01(1 - r / 0.7f) * 0.35f;
            t->SetPixel(x, y, Color32::From(Color(0.55f + 0.45f * a, 0.85f, 1, std::max(a, core))));
        }
    s = engine::Sprite::Create(t, 64);
    s->name = "Portal";
    return s;
}

}  // namespace Sparkwell::Content
