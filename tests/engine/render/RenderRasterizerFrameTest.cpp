#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/SoftwareRasterizer.h"

using namespace engine;

namespace {
// What one frame submits: a magnified, bilinear background over the whole target, a triangle that
// moves from frame to frame, and a flat quad over both.
struct FrameScene {
    int w = 48, h = 160;  // tall enough for bands on threads
    uint32_t clear = 0xFF000000u;
    std::shared_ptr<Texture> sky;
    float skyShift = 0;  // background x offset in pixels
    Color32 skyTint{255, 255, 255, 255};
    float moverX = 0;
};

void Quad(SoftwareRasterizer& r, float x0, float y0, float x1, float y1, Color32 c,
          std::shared_ptr<const Texture> tex) {
    const Vertex v[4] = {
        {{x0, y0}, c, {0, 0}}, {{x1, y0}, c, {1, 0}}, {{x1, y1}, c, {1, 1}}, {{x0, y1}, c, {0, 1}}};
    const uint32_t idx[6] = {0, 1, 2, 0, 2, 3};
    r.Submit(v, 4, idx, 6, std::move(tex));
}

std::vector<uint32_t> DrawFrame(SoftwareRasterizer& r, const FrameScene& s) {
    std::vector<uint32_t> px(static_cast<size_t>(s.w) * s.h, 0x12345678u);
    r.Begin(px.data(), s.w, s.h, s.w, s.clear);
    Quad(r, s.skyShift, 0, s.skyShift + static_cast<float>(s.w), static_cast<float>(s.h), s.skyTint, s.sky);
    const Vertex tri[3] = {{{s.moverX, 10}, {255, 0, 0, 200}, {}},
                           {{s.moverX + 20, 30}, {0, 255, 0, 200}, {}},
                           {{s.moverX, 90}, {0, 0, 255, 200}, {}}};
    const uint32_t idx[3] = {0, 1, 2};
    r.Submit(tri, 3, idx, 3, nullptr);
    Quad(r, 30, 100, 44, 150, {250, 250, 250, 120}, nullptr);
    r.Finish();
    return px;
}

// Magnified less than twice: filtered per pixel, not through a magnified copy.
std::shared_ptr<Texture> SkyTexture() {
    auto t = Texture::Create(32, 100);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 32; ++x)
            t->SetPixel(
                x, y,
                {static_cast<uint8_t>(7 * x), static_cast<uint8_t>(2 * y), static_cast<uint8_t>(x * y), 255});
    return t;
}
}  // namespace

// A rasterizer keeps the pixels of a frame's unchanged leading batches for the next frame; every
// frame must still look exactly as if it were drawn from nothing, whatever changed in between.
TEST(RenderRasterizer, FramesStartingLikeTheLastLookAsIfDrawnAfresh) {
    struct Step {
        const char* name;
        std::function<void(FrameScene&)> change;
    };
    const std::vector<Step> steps = {
        {"first frame", [](FrameScene&) {}},
        {"only the mover moved", [](FrameScene& s) { s.moverX += 3; }},
        {"nothing moved", [](FrameScene&) {}},
        {"still nothing", [](FrameScene&) {}},
        {"a background texel changed",
         [](FrameScene& s) {
             s.sky->SetPixel(1, 2, {255, 255, 0, 255});
         }},
        {"same again", [](FrameScene&) {}},
        {"background wraps instead of clamping",
         [](FrameScene& s) {
             s.skyShift = 5;
             s.sky->SetWrapMode(TextureWrapMode::Repeat);
         }},
        {"same again", [](FrameScene&) {}},
        {"texture drawn nearest", [](FrameScene& s) { s.sky->filterMode = FilterMode::Point; }},
        {"background shifted by a fraction", [](FrameScene& s) { s.skyShift += 0.25f; }},
        {"same again", [](FrameScene&) {}},
        {"background tinted",
         [](FrameScene& s) {
             s.skyTint = {200, 255, 255, 255};
         }},
        {"another texture", [](FrameScene& s) { s.sky = SkyTexture(); }},
        {"same again", [](FrameScene&) {}},
        {"clear colour changed", [](FrameScene& s) { s.clear = 0xFF203040u; }},
        {"background half transparent", [](FrameScene& s) { s.skyTint.a = 128; }},
        {"same again", [](FrameScene&) {}},
        {"target resized", [](FrameScene& s) { s.h = 140; }},
        {"same again", [](FrameScene&) {}},
        {"same again", [](FrameScene&) {}},
    };
    for (int threads : {1, 3}) {
        SoftwareRasterizer kept(threads);
        FrameScene scene;
        scene.sky = SkyTexture();
        for (const Step& step : steps) {
            step.change(scene);
            SoftwareRasterizer fresh(1);
            const auto expected = DrawFrame(fresh, scene);
            EXPECT_TRUE(DrawFrame(kept, scene) == expected) << step.name << ", " << threads << " threads";
        }
    }
}

namespace {
// Bilinear filtering as defined: texel centres at +0.5, the edge texels clamped or the texture
// repeated; u, v in texels.
float BilinearRef(const Texture& t, float u, float v, int channel, bool repeat) {
    auto at = [&](int x, int y) {
        const int w = t.width(), h = t.height();
        x = repeat ? ((x % w) + w) % w : std::clamp(x, 0, w - 1);
        y = repeat ? ((y % h) + h) % h : std::clamp(y, 0, h - 1);
        const Color32 c = t.GetPixel(x, y);
        const uint8_t ch[4] = {c.r, c.g, c.b, c.a};
        return static_cast<float>(ch[channel]);
    };
    u -= 0.5f;
    v -= 0.5f;
    const int x = static_cast<int>(std::floor(u)), y = static_cast<int>(std::floor(v));
    const float fx = u - static_cast<float>(x), fy = v - static_cast<float>(y);
    const float top = at(x, y) + (at(x + 1, y) - at(x, y)) * fx;
    const float bottom = at(x, y + 1) + (at(x + 1, y + 1) - at(x, y + 1)) * fx;
    return top + (bottom - top) * fy;
}
}  // namespace

// However far a bilinear texture is magnified, each pixel shows the filtered texture at a point less
// than a pixel from its centre, and an edited texture shows its edit in the next frame.
TEST(RenderRasterizer, MagnifiedTexturesAreFilteredSmoothlyAndFollowEdits) {
    constexpr int kW = 96, kH = 72;
    // Opaque and rising along both axes, so the extremes of the filtered texture over a square lie
    // on the lines the check below visits.
    auto tex = Texture::Create(5, 4);
    auto paint = [&](int blue) {
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 5; ++x)
                tex->SetPixel(x, y,
                              {static_cast<uint8_t>(x * 60), static_cast<uint8_t>(y * 80 + x * 3),
                               static_cast<uint8_t>(blue + (x + y) * 20), 255});
    };
    paint(0);
    struct Case {
        const char* name;
        float scale;  // pixels per texel
        bool repeat;
        float uvShift;  // in texels, both axes
        bool edit;      // a texel changes just before this frame
    } cases[] = {
        {"twice", 2, false, 0, false},
        {"three and a half times", 3.5f, false, 0, false},
        {"19 times", 19, false, 0, false},
        {"19 times, edited", 19, false, 0, true},
        {"19 times, as before", 19, false, 0, false},
        {"7 times, repeating and shifted", 7, true, 1.3f, false},
        {"just over 2 times", 2.05f, false, 0, false},
    };
    SoftwareRasterizer r(2);
    for (const Case& c : cases) {
        if (c.edit) paint(60);
        tex->SetWrapMode(c.repeat ? TextureWrapMode::Repeat : TextureWrapMode::Clamp);
        std::vector<uint32_t> px(kW * kH);
        r.Begin(px.data(), kW, kH, kW, 0xFF000000u);
        // Pixel (x, y) looks at texel coordinate (x / scale + shift, y / scale + shift).
        const float u0 = c.uvShift / 5, v0 = c.uvShift / 4;
        const float u1 = u0 + kW / c.scale / 5, v1 = v0 + kH / c.scale / 4;
        const Color32 white{255, 255, 255, 255};
        const Vertex v[4] = {{{0, 0}, white, {u0, v0}},
                             {{kW, 0}, white, {u1, v0}},
                             {{kW, kH}, white, {u1, v1}},
                             {{0, kH}, white, {u0, v1}}};
        const uint32_t idx[6] = {0, 1, 2, 0, 2, 3};
        r.Submit(v, 4, idx, 6, tex);
        r.Finish();
        int worst = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const uint32_t p = px[y * kW + x];
                const int got[3] = {static_cast<int>(p >> 16 & 255), static_cast<int>(p >> 8 & 255),
                                    static_cast<int>(p & 255)};
                // The filtered texture is bilinear between texel centres, so over the square of
                // points within a pixel its extremes lie where the square's sides meet texel centre
                // lines or each other.
                auto stops = [&](int i, float shift) {
                    std::vector<float> out = {-1, 1};
                    const float a = (static_cast<float>(i) - 0.5f) / c.scale + shift,
                                b = (static_cast<float>(i) + 1.5f) / c.scale + shift;
                    for (float t = std::ceil(a - 0.5f) + 0.5f; t < b; t += 1)
                        out.push_back((t - shift) * c.scale - static_cast<float>(i) - 0.5f);
                    return out;
                };
                const auto xs = stops(x, c.uvShift), ys = stops(y, c.uvShift);
                for (int ch = 0; ch < 3; ++ch) {
                    float lo = 255, hi = 0;
                    for (float dy : ys)
                        for (float dx : xs) {
                            const float tu = (static_cast<float>(x) + 0.5f + dx) / c.scale + c.uvShift,
                                        tv = (static_cast<float>(y) + 0.5f + dy) / c.scale + c.uvShift;
                            const float e = BilinearRef(*tex, tu, tv, ch, c.repeat);
                            lo = std::min(lo, e);
                            hi = std::max(hi, e);
                        }
                    const int off = std::max(static_cast<int>(lo - 2.5f) - got[ch],
                                             got[ch] - static_cast<int>(hi + 2.5f));
                    worst = std::max(worst, off);
                }
            }
        EXPECT_LE(worst, 0) << c.name << ": a pixel is further than a pixel from the filtered texture";
    }
}
