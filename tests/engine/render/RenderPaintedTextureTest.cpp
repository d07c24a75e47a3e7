/*
 * Checks that costly pixel work waits until it is needed. A painted texture runs its callback on
 * the first access to its pixels, once even when several threads read together, and a font makes
 * glyph bitmaps for layout but not for measuring.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/render/Font.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

TEST(RenderPaintedTexture, PaintsOnceOnFirstUseFromAnyThread) {
    std::atomic<int> paints{0};
    auto tex = Texture::Painted(4, 3, {9, 9, 9, 0}, [&paints](Texture& t) {
        ++paints;
        EXPECT_EQ(t.GetPixel(1, 1), (Color32{9, 9, 9, 0})) << "the painter starts from the fill";
        for (int y = 0; y < 3; ++y) t.SetPixel(0, y, {255, 0, 0, 255});
    });
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex->width(), 4);
    EXPECT_EQ(tex->height(), 3);
    // Asking for the size has not run the painter.
    EXPECT_FALSE(tex->painted());
    EXPECT_EQ(paints, 0);

    // The counter is static and other textures may have raised it, so only the difference is
    // checked.
    const uint64_t before = Texture::PaintCount();
    std::vector<std::thread> readers;
    std::vector<Color32> seen(4);
    // Each thread writes its own element of a vector sized beforehand, so the texture is all they
    // contend for. Index 2 * 4 is the first pixel of row 2, which the painter turns red.
    for (int i = 0; i < 4; ++i)
        readers.emplace_back([&tex, &seen, i] { seen[i] = tex->pixels()[static_cast<size_t>(2) * 4]; });
    for (auto& r : readers) r.join();
    EXPECT_EQ(paints, 1);
    EXPECT_EQ(Texture::PaintCount(), before + 1);
    for (const Color32& c : seen) EXPECT_EQ(c, (Color32{255, 0, 0, 255}));
    EXPECT_TRUE(tex->painted());
    EXPECT_EQ(tex->GetPixel(3, 2), (Color32{9, 9, 9, 0}));

    // A write before any read still sees the painted picture under it.
    auto written = Texture::Painted(2, 2, {0, 0, 0, 0}, [](Texture& t) { t.SetPixel(0, 0, {1, 2, 3, 4}); });
    written->SetPixel(1, 1, {5, 6, 7, 8});
    EXPECT_EQ(written->GetPixel(0, 0), (Color32{1, 2, 3, 4}));
    EXPECT_EQ(written->GetPixel(1, 1), (Color32{5, 6, 7, 8}));
}

TEST(RenderPaintedTexture, MeasuringTextMakesNoGlyphBitmaps) {
    auto font = Font::Load(Font::FindDefaultPath());
    ASSERT_TRUE(font);
    const Vector2 measured = font->MeasureText(20, "点亮所有方块 light", 70);
    EXPECT_EQ(font->pageCount(), 0) << "measuring rasterised glyphs";
    TextLayout layout;
    // Same size, text and width limit as the measurement, so both must arrive at the same block
    // size.
    font->Layout(20, "点亮所有方块 light", TextAnchor::UpperLeft, 70, 1, layout);
    EXPECT_EQ(layout.size, measured);
    EXPECT_GT(layout.lines, 1);
    EXPECT_FALSE(layout.glyphs.empty());
    EXPECT_EQ(font->pageCount(), 1);
}

}  // namespace
}  // namespace engine
