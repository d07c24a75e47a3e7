/*
 * Tests the geometry stage that needs no renderer: a DrawList collects triangles, quads and text
 * as vertices and commands, and RepeatWrap cuts triangles so that their uv stay within one tile.
 * The draw list tests submit geometry and then look at how commands were merged, sorted or
 * clipped. Text expectations are built from the font's own line height and measured widths, so
 * they do not depend on exact glyph sizes.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Font.h"
#include "engine/render/Graphics.h"
#include "engine/render/RepeatWrap.h"

using namespace engine;

TEST(RenderDrawList, RejectsBadGeometryAndSortsStably) {
    LogCapture log;
    DrawList list;
    Vertex v[3] = {{{0, 0}, {}, {}}, {{1, 0}, {}, {}}, {{0, 1}, {}, {}}};
    // Two indices do not make a triangle, and in the next call index 3 is past the three vertices.
    // Both calls must leave the list empty.
    EXPECT_FALSE(list.DrawTriangles(v, std::vector<uint32_t>{0, 1}, nullptr));
    EXPECT_FALSE(list.DrawTriangles(v, std::vector<uint32_t>{0, 1, 3}, nullptr));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "out of range"));
    EXPECT_EQ(list.triangleCount(), 0u);

    auto tex = Texture::Create(2, 2);
    list.DrawQuad(Rect(0, 0, 1, 1), Color::white(), tex, {0, 0, 1, 1}, {2, 0});
    list.DrawQuad(Rect(0, 0, 1, 1), Color::white(), tex, {0, 0, 1, 1}, {2, 0});  // merges with the one before
    list.DrawQuad(Rect(0, 0, 1, 1), Color::white(), nullptr, {0, 0, 1, 1}, {1, 5});
    list.DrawQuad(Rect(0, 0, 1, 1), Color::white(), nullptr, {0, 0, 1, 1}, {1, -5});
    // Same key and texture as the merged pair, but two other commands lie between, so this quad
    // opens a fourth command.
    list.DrawQuad(Rect(0, 0, 1, 1), Color::red(), tex, {0, 0, 1, 1}, {2, 0});
    ASSERT_EQ(list.commands().size(), 4u);
    list.Sort();
    const auto& c = list.commands();
    // The first number of the key decides before the order does: both quads with 1 come ahead of
    // those with 2, and among them -5 precedes 5.
    EXPECT_EQ(c[0].key.order, -5);
    EXPECT_EQ(c[1].key.order, 5);
    // Two quads of six indices each.
    EXPECT_EQ(c[2].indexCount, 12u) << "the merged pair keeps its place before the later equal key";
    EXPECT_LT(c[2].sequence, c[3].sequence);
}

TEST(RenderDrawList, ClipRectanglesNest) {
    DrawList list;
    list.PushClipRect(Rect(0, 0, 100, 100));
    list.PushClipRect(Rect(50, 50, 100, 100));
    list.DrawQuad(Rect(0, 0, 10, 10), Color::white());
    list.PopClipRect();
    list.PopClipRect();
    list.PopClipRect();  // unbalanced pops are ignored
    list.DrawQuad(Rect(0, 0, 10, 10), Color::white());
    ASSERT_EQ(list.commands().size(), 2u);
    EXPECT_TRUE(list.commands()[0].clipped);
    // A pushed rectangle is cut by the one already active: 50..150 within 0..100 leaves 50..100 on
    // both axes.
    EXPECT_EQ(list.commands()[0].clip, Rect(50, 50, 50, 50));
    EXPECT_FALSE(list.commands()[1].clipped);
}

TEST(RenderDrawList, TextIsMeasuredWrappedAndAnchored) {
    auto font = Font::Default();
    ASSERT_TRUE(font);
    DrawList list;
    const float size = 20;
    Vector2 one = list.MeasureText(font.get(), size, "点亮所有方块");
    EXPECT_GT(one.x, 5 * size);
    EXPECT_NEAR(one.y, font->LineHeight(size), 0.5f);

    // Chinese wraps between any two characters, Latin at spaces.
    Vector2 wrapped = list.MeasureText(font.get(), size, "点亮所有方块", one.x * 0.55f);
    // Just over half the width holds three of the six characters, which gives two lines.
    EXPECT_LE(wrapped.x, one.x * 0.55f);
    EXPECT_NEAR(wrapped.y, 2 * font->LineHeight(size), 0.5f);
    // The limit is the measured width of the first two words plus 1, so only the last word has to
    // move down.
    Vector2 words = list.MeasureText(font.get(), size, "light every block",
                                     list.MeasureText(font.get(), size, "light every").x + 1);
    EXPECT_NEAR(words.y, 2 * font->LineHeight(size), 0.5f);
    EXPECT_NEAR(list.MeasureText(font.get(), size, "a\nb\nc").y, 3 * font->LineHeight(size), 0.5f);

    // Anchors: the block sits right of / left of / centred on the position.
    for (auto [anchor, lo, hi] :
         {std::tuple{TextAnchor::UpperLeft, 0.0f, one.x}, std::tuple{TextAnchor::UpperRight, -one.x, 0.0f},
          std::tuple{TextAnchor::MiddleCenter, -one.x / 2, one.x / 2}}) {
        DrawList l;
        // Each anchor gets a fresh list, so the extremes below come from one block of text alone.
        l.DrawText(font.get(), size, "点亮所有方块", Vector2{0, 0}, Color::white(), anchor);
        float mn = 1e9f, mx = -1e9f;
        for (const Vertex& v : l.vertices()) mn = std::min(mn, v.position.x), mx = std::max(mx, v.position.x);
        EXPECT_NEAR(mn, lo, 3) << static_cast<int>(anchor);
        EXPECT_NEAR(mx, hi, 3) << static_cast<int>(anchor);
    }

    // Malformed UTF-8 and a missing font are harmless.
    list.DrawText(font.get(), size, std::string("\xff\xfe ok \xe7\x82", 7), Vector2{}, Color::white());
    list.DrawText(nullptr, size, "x", Vector2{}, Color::white());
    // The literal is in two parts because a hex escape swallows every hex digit after it, and the
    // letter a is one. The byte ff cannot begin a UTF-8 sequence and decodes to U+FFFD.
    EXPECT_EQ(DecodeUtf8("\xe7\x82\xb9"
                         "a\xff"),
              std::u32string(U"点a\uFFFD"));
}

TEST(RenderDrawList, RepeatWrapCutsTrianglesIntoWholeTiles) {
    struct Case {
        float u1, v1;
        bool repeatU, repeatV;
        int minPieces;
    };
    // The piece counts are lower bounds. With 2.5 by 2 the triangle crosses five tiles, and cut
    // shapes with more than three corners need further triangles. A u from 0 down to -1.5 touches
    // the tiles [-1, 0] and [-2, -1], so at least two pieces.
    for (Case c : {Case{3, 1, true, false, 3}, Case{2.5f, 2, true, true, 6}, Case{1, 1, true, true, 1},
                   Case{-1.5f, 1, true, false, 2}}) {
        // One triangle covering half of a quad whose uv run from 0 to (u1, v1).
        std::vector<Vertex> in = {
            {{0, 0}, {}, {0, 0}}, {{10, 0}, {}, {c.u1, 0}}, {{10, 10}, {}, {c.u1, c.v1}}};
        std::vector<uint32_t> idx = {0, 1, 2};
        std::vector<Vertex> out;
        std::vector<uint32_t> oi;
        RepeatWrap::Expand(in, idx, c.repeatU, c.repeatV, out, oi);
        ASSERT_EQ(oi.size() % 3, 0u);
        EXPECT_GE(static_cast<int>(oi.size() / 3), c.minPieces);
        float area = 0;
        for (size_t i = 0; i < oi.size(); i += 3) {
            Vector2 a = out[oi[i]].position, b = out[oi[i + 1]].position, d = out[oi[i + 2]].position;
            // The absolute value makes the sum independent of the winding of the pieces.
            area += std::fabs(Vector2::Cross(b - a, d - a)) / 2;
        }
        // Half of the 10 x 10 quad is 50; a missing piece would lower the sum and an overlap would
        // raise it.
        EXPECT_NEAR(area, 50, 1e-2f) << "the pieces cover the triangle exactly";
        for (const Vertex& v : out) {
            EXPECT_GE(v.uv.x, 0);
            EXPECT_LE(v.uv.x, 1);
            EXPECT_GE(v.uv.y, 0);
            EXPECT_LE(v.uv.y, 1);
            // Each corner keeps the texel it showed: its uv is the original one, shifted by whole tiles.
            float expectU = v.position.x / 10 * c.u1;
            float shifted = expectU - v.uv.x;
            // With u1 = 3, a corner at x = 5 had u 1.5; an output of 0.5 differs by exactly one
            // tile.
            EXPECT_NEAR(shifted, std::round(shifted), 1e-3f);
        }
    }
}
