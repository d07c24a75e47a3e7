#include <gtest/gtest.h>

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

std::shared_ptr<Texture> SkyTexture() {
    auto t = Texture::Create(4, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 4; ++x)
            t->SetPixel(x, y, {static_cast<uint8_t>(40 * x), static_cast<uint8_t>(30 * y), 90, 255});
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
