#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Texture.h"
#include "game/Content/BlockPartArt.h"
#include "game/Data/SpriteAssets.h"
#include "game/Game/LineMesher.h"
#include "game/Game/ShapeMesh.h"
#include "tests/game/blocks/BlockTestLevels.h"

using namespace Sparkwell::Game;
using engine::Vector2;
using Lists = LineMesher::Lists;

namespace {
// One AddLine quad: where its centre line runs and which half of the texture it uses.
struct Quad {
    Vector2 from, to;
    bool spiked;
    float repeats;
};

std::vector<Quad> Quads(const Lists& l) {
    std::vector<Quad> out;
    for (size_t q = 0; q + 3 < l.vertices.size(); q += 4) {
        Vector2 a = (Vector2(l.vertices[q]) + Vector2(l.vertices[q + 1])) * 0.5f;
        Vector2 b = (Vector2(l.vertices[q + 2]) + Vector2(l.vertices[q + 3])) * 0.5f;
        out.push_back({a, b, l.uvs[q].y > 0.75f, l.uvs[q + 2].x});
    }
    return out;
}

bool AllFinite(const Lists& l) {
    for (auto& v : l.vertices)
        if (!std::isfinite(v.x) || !std::isfinite(v.y)) return false;
    for (auto& uv : l.uvs)
        if (!std::isfinite(uv.x) || !std::isfinite(uv.y)) return false;
    return true;
}

SpikeSetup Spiked(float min, float max) {
    SpikeSetup s;
    s.useSpikes = true;
    s.minRange = min;
    s.maxRange = max;
    return s;
}

void ExpectNear(Vector2 a, Vector2 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
}
}  // namespace

TEST(Outline, PlainBoxIsTwelveQuadsOfOneRepeatWithGraceStubs) {
    Lists l = LineMesher::QuadOutline({4, 2}, {});
    EXPECT_EQ(l.vertices.size(), 48u);
    EXPECT_EQ(l.triangles.size(), 24u * 3);
    auto quads = Quads(l);
    for (const Quad& q : quads) {
        EXPECT_FALSE(q.spiked);
        EXPECT_FLOAT_EQ(q.repeats, 1);  // floor(3.6 * 0.25) = 0 is raised to 1
    }
    // The top side runs clockwise from the top-left corner: a 0.2 stub, the middle, another stub.
    ExpectNear(quads[0].from, {-2, 1});
    ExpectNear(quads[0].to, {-1.8f, 1});
    ExpectNear(quads[1].to, {1.8f, 1});
    ExpectNear(quads[2].to, {2, 1});
    // The strip is lineThickness wide and its higher v lies on the outer (left-hand) side.
    EXPECT_NEAR(l.vertices[0].y - l.vertices[1].y, 0.8f, 1e-5f);
    EXPECT_GT(l.uvs[0].y, l.uvs[1].y);
}

TEST(Outline, SpikeRangesAreMeasuredFromTheLeftOrLowerEndOfEachSide) {
    struct Case {
        int side;  // top, bottom, left, right
        SpikeSetup setup;
        Vector2 from, to;  // the spiked run, in drawing order
    };
    // 4 x 2 box: the usable parts run from -1.8 to 1.8 along x and from -0.8 to 0.8 along y.
    const Case cases[] = {
        {0, Spiked(0, 1), {-1.8f, 1}, {1.8f, 1}},
        {1, Spiked(0.1f, 0.4f), {-0.36f, -1}, {-1.44f, -1}},  // drawn right to left
        {2, Spiked(0.5f, 1), {-2, 0}, {-2, 0.8f}},
        {3, Spiked(0, 0.5f), {2, 0}, {2, -0.8f}},  // drawn downwards: the lower half
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side);
        std::array<SpikeSetup, 4> sides{};
        sides[c.side] = c.setup;
        auto quads = Quads(LineMesher::QuadOutline({4, 2}, sides));
        std::vector<Quad> spiked;
        for (const Quad& q : quads)
            if (q.spiked) spiked.push_back(q);
        ASSERT_EQ(spiked.size(), 1u);
        ExpectNear(spiked[0].from, c.from);
        ExpectNear(spiked[0].to, c.to);
    }
}

TEST(Outline, EmptyOrInvertedRangesDrawNoSpikesAndNoNaN) {
    for (SpikeSetup s : {Spiked(0.8f, 0.3f), Spiked(0.5f, 0.5f)}) {
        Lists l = LineMesher::QuadOutline({4, 2}, {s, {}, {}, {}});
        EXPECT_TRUE(AllFinite(l));
        for (const Quad& q : Quads(l)) EXPECT_FALSE(q.spiked);
    }
    // A side no longer than the two grace margins is one plain quad; a zero-size box draws nothing.
    engine::LogCapture log;
    EXPECT_EQ(Quads(LineMesher::QuadOutline({0.3f, 2}, {Spiked(0, 1), {}, {}, {}})).size(),
              1u + 1u + 3u + 3u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "too short for spikes"));
    Lists none = LineMesher::QuadOutline({0, 0}, {});
    EXPECT_TRUE(none.vertices.empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "zero-length side"));
}

TEST(Outline, CircleWithoutSpikesIs32PlainSegmentsAndAClosingPair) {
    Lists l = LineMesher::CircleOutline(1.5f, 1, 1);
    EXPECT_EQ(l.vertices.size(), 66u);
    EXPECT_EQ(l.triangles.size(), 64u * 3);
    for (auto& uv : l.uvs) EXPECT_LE(uv.y, 0.5f);
    // Pairs run clockwise from the top, inner then outer; the closing pair is the top again.
    EXPECT_NEAR(l.vertices[0].y, 1.5f - 0.4f, 1e-5f);
    EXPECT_NEAR(l.vertices[1].y, 1.5f + 0.4f, 1e-5f);
    EXPECT_NEAR(l.vertices[16].x, 1.1f, 1e-5f);  // segment 8 is at three o'clock
    EXPECT_NEAR(l.vertices[64].x, 0, 1e-5f);
    EXPECT_NEAR(l.vertices[65].y, 1.9f, 1e-5f);
}

TEST(Outline, SpikedArcHasTextureSeamsWhereItStartsAndEnds) {
    Lists l = LineMesher::CircleOutline(2, 0.25f, 0.75f);
    ASSERT_EQ(l.vertices.size(), 70u);  // 66 plus one extra pair at each seam
    EXPECT_TRUE(AllFinite(l));
    // Collect the v of each pair and where duplicated positions (seams) occur.
    std::vector<int> seams;
    for (size_t p = 1; p * 2 + 1 < l.vertices.size(); ++p)
        if (l.vertices[p * 2] == l.vertices[p * 2 - 2]) seams.push_back(static_cast<int>(p));
    ASSERT_EQ(seams.size(), 2u);
    // Pair index = segment + number of seams before it: segment 8 is pair 8 (seam) and 9, segment 24 is
    // pairs 25 (seam) and 26. Each seam pair keeps the previous segment's v, the next pair switches.
    EXPECT_EQ(seams[0], 9);
    EXPECT_EQ(seams[1], 26);
    EXPECT_FLOAT_EQ(l.uvs[8 * 2].y, 0);
    EXPECT_FLOAT_EQ(l.uvs[9 * 2].y, 0.5f);
    EXPECT_FLOAT_EQ(l.uvs[25 * 2].y, 0.5f);
    EXPECT_FLOAT_EQ(l.uvs[26 * 2].y, 0);
    // The texture runs one way round the whole circle, closing pair included.
    for (size_t p = 1; p * 2 < l.uvs.size(); ++p) EXPECT_LE(l.uvs[p * 2].x, l.uvs[p * 2 - 2].x);
    // An empty arc has no spiked segment and still no NaN.
    Lists empty = LineMesher::CircleOutline(2, 0.5f, 0.5f);
    EXPECT_TRUE(AllFinite(empty));
    EXPECT_EQ(empty.vertices.size(), 66u);
}

TEST(Outline, ExplodingBoxDrawsItsSidesCutsAndInnerPiece) {
    std::vector<Edge> edges = {{0, {0, 1}, {0, 2}}, {1, {1, -0.5f}, {2, -1}}, {3, {-1, -0.5f}, {-2, -1}}};
    auto quads = Quads(LineMesher::ExplodingOutline({4, 4}, edges));
    ASSERT_EQ(quads.size(), 4u + 3u + 3u);
    ExpectNear(quads[4].from, {0, 1});
    ExpectNear(quads[4].to, {0, 2});
    ExpectNear(quads[9].from, {-1, -0.5f});
    ExpectNear(quads[9].to, {0, 1});
    EXPECT_EQ(Quads(LineMesher::ExplodingOutline({4, 4}, {edges[0]})).size(), 5u);
}

class OutlineSession : public BlockSession {};

TEST_F(OutlineSession, PolygonEdgesSpikeOnlyBetweenSpikedCornersAndSkipZeroLengthEdges) {
    auto* tri = One(blocktest::Polygon(0, 0, {{0, 2}, {2, -1}, {-2, -1}}));
    ASSERT_TRUE(tri && tri->shapeMesh);
    auto& corners = tri->shapeMesh->points;
    ASSERT_EQ(corners.size(), 3u);
    auto quads = Quads(LineMesher::PolygonOutline(corners));
    EXPECT_EQ(quads.size(), 3u);  // closing edge included
    for (const Quad& q : quads) EXPECT_FALSE(q.spiked);

    corners[0].addSpikes = corners[1].addSpikes = true;
    quads = Quads(LineMesher::PolygonOutline(corners));
    ASSERT_EQ(quads.size(), 5u);  // the spiked edge: stub, spikes, stub
    EXPECT_TRUE(quads[1].spiked);
    EXPECT_NEAR((quads[0].to - quads[0].from).magnitude(), 0.2f, 1e-4f);

    std::vector<PolyPoint> two(corners.begin(), corners.begin() + 2);
    EXPECT_EQ(Quads(LineMesher::PolygonOutline(two)).size(), 3u);  // no closing edge

    engine::LogCapture log;
    std::vector<PolyPoint> repeated = {corners[0], corners[0], corners[1], corners[2]};
    Lists l = LineMesher::PolygonOutline(repeated);
    EXPECT_TRUE(AllFinite(l));
    EXPECT_EQ(Quads(l).size(), 5u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "zero-length polygon edge"));
}

// A spiked run shorter than one texture repeat once squeezed all the repeat's teeth into it, which
// read as hatching: it now shows a whole number of teeth at about their own width.
TEST_F(OutlineSession, ShortSpikedRunsShowWholeTeeth) {
    const int teeth = Sparkwell::Data::SpriteAssets::Instance()->outlineTeeth;
    ASSERT_GT(teeth, 0);
    struct Case {
        float width;  // of the box; the top spikes run over width - 0.4
        float teethShown;
    };
    for (Case c : {Case{0.5f, 1}, Case{2, 2}, Case{4, 5}, Case{8.4f, 2.0f * teeth}}) {
        SCOPED_TRACE(c.width);
        std::vector<Quad> spiked;
        for (const Quad& q : Quads(LineMesher::QuadOutline({c.width, 1}, {Spiked(0, 1), {}, {}, {}})))
            if (q.spiked) spiked.push_back(q);
        ASSERT_EQ(spiked.size(), 1u);
        EXPECT_NEAR(spiked[0].repeats * teeth, c.teethShown, 1e-4f);
    }
    // A short spiked arc too: one tooth over a quarter of a small circle's top.
    Lists arc = LineMesher::CircleOutline(1, 0, 0.125f);
    EXPECT_NEAR(std::fabs(arc.uvs[4 * 2 + 2].x - arc.uvs[0].x) * teeth, 1, 1e-4f);
    // Plain runs keep whole repeats.
    for (const Quad& q : Quads(LineMesher::QuadOutline({2, 1}, {}))) EXPECT_FLOAT_EQ(q.repeats, 1);
}

namespace {
// Alpha of the texel under a point of the glyph's [-1, 1] square.
int GlyphAlphaAt(const engine::Sprite& s, float x, float y) {
    const engine::Texture& t = *s.texture();
    const int n = t.width();
    return t.GetPixel(static_cast<int>((x + 1) / 2 * n), static_cast<int>((y + 1) / 2 * n)).a;
}
}  // namespace

// Each glyph covers its parts: the rotate arrow's head sits where the ring's end caps are drawn, and
// a zero-length cap once made that whole region NaN, so the head vanished.
TEST(BlockPartArt, ArrowGlyphsDrawTheirHeadsAndShafts) {
    auto rotate = Sparkwell::Content::BlockPartArt::RotateArrow();
    EXPECT_GT(GlyphAlphaAt(*rotate, -0.62f, 0.1f), 200) << "head of the rotate arrow";
    EXPECT_GT(GlyphAlphaAt(*rotate, 0.62f, 0.0f), 200) << "ring";
    EXPECT_GT(GlyphAlphaAt(*rotate, -0.05f, 0.62f), 150) << "cap at the top";
    EXPECT_EQ(GlyphAlphaAt(*rotate, 0.0f, 0.0f), 0) << "centre";
    auto move = Sparkwell::Content::BlockPartArt::MoveArrow();
    EXPECT_GT(GlyphAlphaAt(*move, 0.0f, -0.5f), 200) << "head of the move arrow";
    EXPECT_GT(GlyphAlphaAt(*move, 0.0f, 0.4f), 200) << "shaft";
    EXPECT_EQ(GlyphAlphaAt(*move, 0.8f, 0.8f), 0) << "corner";
}
