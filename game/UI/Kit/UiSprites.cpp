/*
 * Draws the kit's white sprites on first request and keeps them in function-local caches, so later
 * calls with the same key share one sprite. The rounded shapes size their texture from the corner
 * and go through Sliced, while the circle, ring and fade are plain sprites. Most outlines come
 * from UiRaster; the shadow and the fade compute their own alpha.
 */
#include "game/UI/Kit/UiSprites.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "engine/render/Sprite.h"
#include "game/UI/Kit/UiRaster.h"

namespace Sparkwell::UI {
using engine::Sprite;
using engine::Vector2;

namespace {
using Key = std::pair<int, int>;
// Cache keys count quarter units, so nearly equal sizes share a sprite: 24.0 and 24.1 both give
// 96, and whichever came first is the one drawn.
int Q(float v) { return static_cast<int>(std::lround(v * 4)); }

// Expects a square texture, since its width serves for both sides. Clamping keeps the edges from
// sampling the opposite side.
std::shared_ptr<Sprite> Sliced(std::shared_ptr<engine::Texture> tex, float border) {
    tex->SetWrapMode(engine::TextureWrapMode::Clamp);
    float n = static_cast<float>(tex->width());
    return Sprite::Create(tex, {0, 0, n, n}, {0.5f, 0.5f}, 100, {border, border, border, border});
}

// Texture side for a sliced shape: both borders plus a few texels of stretchable middle.
int SideFor(float border) { return static_cast<int>(std::ceil(border)) * 2 + 6; }
}  // namespace

std::shared_ptr<Sprite> UiSprites::RoundedRect(float radius) {
    static std::map<int, std::shared_ptr<Sprite>> cache;
    auto& s = cache[Q(radius)];
    if (s) return s;
    radius = std::max(radius, 1.0f);
    int n = SideFor(radius);
    float k = 2.0f / n;  // texels to shape units
    auto tex = UiRaster::Draw(n, n, [k, radius](Vector2 p) {
        // The half-texel inset puts the outermost texel centres exactly on the edge, at half
        // alpha, so the antialiasing is not cut off by the texture's border.
        return UiSdf::Box(p, {0, 0}, {1 - k * 0.5f, 1 - k * 0.5f}, radius * k);
    });
    tex->name = "UiRoundedRect";
    // The extra texel covers that inset. Radius 56 gives a side of 118 and borders of 57, leaving
    // 4 texels to stretch.
    return s = Sliced(tex, std::ceil(radius) + 1);
}

std::shared_ptr<Sprite> UiSprites::RoundedRim(float radius, float width) {
    static std::map<Key, std::shared_ptr<Sprite>> cache;
    auto& s = cache[{Q(radius), Q(width)}];
    if (s) return s;
    // Keeps the corner larger than the rim is thick, so the whole band lies within the slice
    // border and is never stretched across its thickness.
    radius = std::max(radius, width + 1);
    int n = SideFor(radius);
    float k = 2.0f / n;
    auto tex = UiRaster::Draw(n, n, [k, radius, width](Vector2 p) {
        float d = UiSdf::Box(p, {0, 0}, {1 - k * 0.5f, 1 - k * 0.5f}, radius * k);
        // Folds the distance around the band's middle, so the rim lies inward of the outline: at
        // width 5 it runs from the edge to 5 texels inside.
        return std::fabs(d + width * k * 0.5f) - width * k * 0.5f;
    });
    tex->name = "UiRoundedRim";
    return s = Sliced(tex, std::ceil(radius) + 1);
}

std::shared_ptr<Sprite> UiSprites::SoftShadow(float radius, float spread) {
    static std::map<Key, std::shared_ptr<Sprite>> cache;
    auto& s = cache[{Q(radius), Q(spread)}];
    if (s) return s;
    // The slice border has to hold both the corner and the falloff, or resizing would stretch the
    // halo.
    float border = radius + spread;
    int n = SideFor(border);
    // Painted when first shown.
    auto tex =
        engine::Texture::Painted(n, n, {255, 255, 255, 0}, [n, border, radius, spread](engine::Texture& tex) {
            for (int y = 0; y < n; ++y)
                for (int x = 0; x < n; ++x) {
                    // Distance in texels outside the inner rounded box.
                    float px = std::fabs(x + 0.5f - n * 0.5f) - (n * 0.5f - border),
                          py = std::fabs(y + 0.5f - n * 0.5f) - (n * 0.5f - border);
                    float ox = std::max(px + radius, 0.0f), oy = std::max(py + radius, 0.0f);
                    float d = std::sqrt(ox * ox + oy * oy) +
                              std::min(std::max(px + radius, py + radius), 0.0f) - radius;
                    float t = std::clamp(1 - d / spread, 0.0f, 1.0f);
                    // Smoothstep eases both ends of the falloff: t of 0.75 gives about 0.84, and
                    // 0.25 about 0.16.
                    float a = t * t * (3 - 2 * t);
                    tex.SetPixel(x, y, {255, 255, 255, static_cast<uint8_t>(a * 255)});
                }
        });
    tex->name = "UiSoftShadow";
    return s = Sliced(tex, std::ceil(border) + 1);
}

std::shared_ptr<Sprite> UiSprites::Circle() {
    static std::shared_ptr<Sprite> s;
    if (s) return s;
    // Just under 1, leaving about 1.4 of the 96 texels of half width as room for the soft edge.
    auto tex = UiRaster::Draw(192, 192, [](Vector2 p) { return UiSdf::Circle(p, {0, 0}, 0.985f); });
    tex->name = "UiCircle";
    return s = Sprite::Create(tex, 100);
}

std::shared_ptr<Sprite> UiSprites::Ring(float thickness) {
    static std::map<int, std::shared_ptr<Sprite>> cache;
    auto& s = cache[Q(thickness * 100)];
    if (s) return s;
    // Half the band, measured around a centreline that keeps the outer edge at 0.985. Thickness
    // 0.2 covers radii 0.785 to 0.985, and 1 fills the disc.
    float w = std::clamp(thickness, 0.02f, 1.0f) * 0.5f;
    auto tex = UiRaster::Draw(256, 256, [w](Vector2 p) {
        return std::fabs(UiSdf::Circle(p, {0, 0}, 0.985f - w)) - w;
    });
    tex->name = "UiRing";
    return s = Sprite::Create(tex, 100);
}

std::shared_ptr<Sprite> UiSprites::VerticalFade() {
    static std::shared_ptr<Sprite> s;
    if (s) return s;
    const int h = 64;
    auto tex = engine::Texture::Create(4, h, {255, 255, 255, 0});
    for (int y = 0; y < h; ++y) {
        float t = (y + 0.5f) / h;  // 0 bottom .. 1 top
        auto a = static_cast<uint8_t>(std::clamp(t * t * (3 - 2 * t), 0.0f, 1.0f) * 255);
        for (int x = 0; x < 4; ++x) tex->SetPixel(x, y, {255, 255, 255, a});
    }
    tex->name = "UiVerticalFade";
    return s = Sprite::Create(tex, 100);
}

}  // namespace Sparkwell::UI
