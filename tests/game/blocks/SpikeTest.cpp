/*
 * Checks the spike colliders that a block builds from its settings: straight strips along box
 * sides and polygon edges, and a curved band around circles. Box and circle spikes come from the
 * block data and change when it is loaded again, while polygon spikes depend on flags on the
 * corners and are rebuilt by ValidateEntireBlock. Strips leave 0.2 free at both ends of a side and
 * are 0.2 thick, centred 0.3 outside it. Ranges or edges with no usable length are covered too,
 * since they must not produce NaN.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Game/ShapeMesh.h"
#include "game/Game/SpikeController.h"
#include "game/Game/SpikeRoundController.h"
#include "tests/game/blocks/BlockTestLevels.h"

using namespace Sparkwell::Game;
using blocktest::Side;
using engine::Vector2;
using playtest::Box;

class SpikeSession : public BlockSession {};

TEST_F(SpikeSession, BoxStripsSitJustOutsideTheSpikedPartOfEachSide) {
    struct Case {
        const char* side;
        nlohmann::json setup;
        const char* name;
        Vector2 size;  // in the strip's own axes
        Vector2 centre;
    };
    // A 4 x 2 box: the top and bottom have 3.6 usable, the sides 1.6; strips centre 1.3 / 2.3 out.
    const Case cases[] = {
        {"topSpikes", Side(0, 1), "SpikesTop", {0.2f, 3.6f}, {0, 1.3f}},
        {"topSpikes", Side(0.5f, 1), "SpikesTop", {0.2f, 1.8f}, {0.9f, 1.3f}},
        {"botSpikes", Side(0, 0.25f), "SpikesBot", {0.2f, 0.9f}, {-1.35f, -1.3f}},
        {"leftSpikes", Side(0, 1), "SpikesLeft", {1.6f, 0.2f}, {-2.3f, 0}},
        {"rightSpikes", Side(0.5f, 1), "SpikesRight", {0.8f, 0.2f}, {2.3f, 0.4f}},
        {"topSpikes", Side(0.8f, 0.3f), "SpikesTop", {0.2f, 0}, {1.08f, 1.3f}},  // becomes 0.8 .. 0.8
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.side) + " " + c.setup.dump());
        auto* b = One(Box(0, 0, 4, 2, {{c.side, c.setup}}));
        ASSERT_TRUE(b);
        auto strips = b->GetComponentsInChildren<SpikeController>(true);
        ASSERT_EQ(strips.size(), 1u);
        SpikeController* s = strips[0];
        EXPECT_EQ(s->gameObject()->name, c.name);
        EXPECT_NEAR(s->col->size().x, c.size.x, 1e-4f);
        EXPECT_NEAR(s->col->size().y, c.size.y, 1e-4f);
        EXPECT_NEAR(s->transform()->localPosition().x, c.centre.x, 1e-4f);
        EXPECT_NEAR(s->transform()->localPosition().y, c.centre.y, 1e-4f);
        EXPECT_FALSE(s->sr->enabled());
        // This holds for the last case too: a strip of zero length still exists and counts as
        // spikes.
        EXPECT_TRUE(b->HasSpikes());
    }
    // The inverted range is corrected on the block itself, not just in the strip: the maximum is
    // raised to the minimum of 0.8.
    auto* b = One(Box(0, 0, 4, 2, {{"topSpikes", Side(0.8f, 0.3f)}}));
    EXPECT_FLOAT_EQ(b->topSpikes.minRange, 0.8f);
    EXPECT_FLOAT_EQ(b->topSpikes.maxRange, 0.8f);

    BlockData plain = b->SaveBlock();
    plain.topSpikes.useSpikes = false;
    b->Load(plain);
    // The children are counted one frame after the reload, so the old strips need not vanish
    // within the Load call itself.
    session->Step(1);
    EXPECT_TRUE(b->GetComponentsInChildren<SpikeController>(true).empty());
    EXPECT_FALSE(b->HasSpikes());
}

TEST_F(SpikeSession, PolygonStripsRunAlongEdgesWhoseCornersBothTakeSpikes) {
    auto* b = One(blocktest::Polygon(0, 0, {{0, 2}, {2, -1}, {-2, -1}}));  // clockwise
    ASSERT_TRUE(b && b->shapeMesh);
    b->ValidateEntireBlock();
    EXPECT_TRUE(b->polySpikes.empty());

    // Setting the flags directly builds nothing. The strips appear only when the block is
    // validated again.
    for (auto& p : b->shapeMesh->points) p.addSpikes = true;
    b->ValidateEntireBlock();
    // One strip for each edge, in corner order and with the closing edge included, so index 1 is
    // the edge from corner 1 to corner 2.
    ASSERT_EQ(b->polySpikes.size(), 3u);
    // The bottom edge (2, -1) -> (-2, -1): a strip 3.6 long, 0.3 below the edge, lying along x.
    SpikeController* bottom = b->polySpikes[1].get();
    EXPECT_NEAR(bottom->col->size().x, 3.6f, 1e-4f);
    EXPECT_NEAR(bottom->col->size().y, 0.2f, 1e-4f);
    EXPECT_NEAR(bottom->transform()->localPosition().x, 0, 1e-4f);
    EXPECT_NEAR(bottom->transform()->localPosition().y, -1.3f, 1e-4f);
    EXPECT_NEAR(bottom->transform()->localRotation(), 0, 1e-3f);
    // Every strip lies outside its edge, on the far side from the centre.
    for (auto& s : b->polySpikes) EXPECT_GT(Vector2(s->transform()->localPosition()).magnitude(), 0.9f);

    // Corner 2 belongs to two of the three edges, so clearing its flag leaves only the strip
    // between corners 0 and 1.
    b->shapeMesh->points[2].addSpikes = false;
    b->ValidateEntireBlock();
    session->Step(1);
    EXPECT_EQ(b->polySpikes.size(), 1u);
    EXPECT_EQ(b->GetComponentsInChildren<SpikeController>(true).size(), 1u);
}

TEST_F(SpikeSession, DegenerateSpikedEdgesAreSkippedWithoutNaN) {
    // Corners 0 and 1 coincide, and corners 2 and 3 are 0.1 apart, less than the two 0.2 margins
    // together. The other three of the five edges are long enough.
    auto* b = One(blocktest::Polygon(0, 0, {{0, 2}, {0, 2}, {2, -1}, {2.1f, -1}, {-2, -1}}));
    ASSERT_TRUE(b && b->shapeMesh);
    for (auto& p : b->shapeMesh->points) p.addSpikes = true;
    engine::LogCapture log;
    b->ValidateEntireBlock();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "too short for spikes"));
    EXPECT_EQ(b->polySpikes.size(), 3u);  // the repeated corner and the 0.1 edge give none
    // An edge of zero length has no direction, and normalising it could put NaN into a strip's
    // position or rotation, which a count alone would not reveal.
    for (auto& s : b->polySpikes) {
        engine::Vector3 p = s->transform()->localPosition();
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) &&
                    std::isfinite(s->transform()->localRotation()));
    }
}

TEST(Spike, ArcBandClosesOneStepAfterItsLastSpikedStep) {
    SpikeSetup quarter;
    quarter.useSpikes = true;
    quarter.minRange = 0;
    quarter.maxRange = 0.25f;
    auto path = SpikeRoundController::ArcPath(2, quarter);
    // A quarter of 32 steps is 8, so step 7 is the last spiked one and the band closes at step 8.
    // Nine points outside and nine inside make 18. Index 8 is the outer point at three o'clock, 9
    // the inner one beside it, and 17 is back at the top.
    ASSERT_EQ(path.size(), 18u);  // steps 0..8 outside, then back inside
    EXPECT_NEAR(path[0].y, 2.4f, 1e-5f);
    EXPECT_NEAR(path[8].x, 2.4f, 1e-5f);
    EXPECT_NEAR(path[9].x, 2.2f, 1e-5f);
    EXPECT_NEAR(path[17].y, 2.2f, 1e-5f);

    SpikeSetup empty = quarter;
    // A range of no length gives no path at all, not a band folded onto itself.
    empty.minRange = empty.maxRange = 0.5f;
    EXPECT_TRUE(SpikeRoundController::ArcPath(2, empty).empty());
}

TEST_F(SpikeSession, CircleArcIsBuiltFromTheTopSetupAndRemovedWithIt) {
    auto* b = One(blocktest::Circle(0, 0, 1.5f, {{"topSpikes", Side(0.25f, 0.75f)}}));
    ASSERT_TRUE(b && b->spikesRound);
    ASSERT_TRUE(b->spikesRound->p);
    // The range covers steps 8 to 24 of 32, which is 17 points on the outer edge and as many on
    // the inner one.
    EXPECT_EQ(b->spikesRound->p->points().size(), 2u * 17);
    EXPECT_TRUE(b->HasSpikes());
    EXPECT_TRUE(b->GetComponentsInChildren<SpikeController>(true).empty());  // no box strips on a circle

    BlockData plain = b->SaveBlock();
    plain.topSpikes.useSpikes = false;
    b->Load(plain);
    // Unlike the strip tests, no frame is stepped here: the reference must already be empty when
    // Load returns.
    EXPECT_FALSE(b->spikesRound);
    EXPECT_FALSE(b->HasSpikes());
}
