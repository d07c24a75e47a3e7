/*
 * Loads blocks from JSON level records and checks the parts a BlockController builds for them:
 * collider, fill mesh, outline, corner dots, arrow and the helpers for special abilities. Most
 * tests build a level through BlockSession and look at the blocks straight after loading, without
 * stepping a frame. Several save a block, change the record and load it into the same controller,
 * so they cover removing old parts as well as making new ones.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Data/SpriteAssets.h"
#include "game/Game/EffectorController.h"
#include "game/Game/ExplodePartsController.h"
#include "game/Game/LineMesher.h"
#include "game/Game/PivotRotator.h"
#include "game/Game/ShapeMesh.h"
#include "game/Game/SpikeRoundController.h"
#include "tests/game/blocks/BlockTestLevels.h"

using namespace Sparkwell::Game;
using blocktest::Circle;
using blocktest::Polygon;
using engine::Vector2;
using playtest::Box;
using Sparkwell::Data::ArrowType;

namespace {
// Gives -1 when any link to the mesh is missing, so that a missing outline can't be mistaken for
// an empty mesh with 0 vertices.
int OutlineVertices(BlockController* b) {
    auto mesh = b->lineMesher && b->lineMesher->mf ? b->lineMesher->mf->mesh() : nullptr;
    return mesh ? mesh->vertexCount() : -1;
}

// Local positions, so the result compares directly with the corners in the record wherever the
// block stands.
std::vector<Vector2> DotPositions(BlockController* b) {
    std::vector<Vector2> out;
    for (auto& d : b->polyDots) out.push_back(d->transform()->localPosition());
    return out;
}

// Counts direct children by name. A handle on the block shows just one part, so a leftover or
// doubled one is found only this way.
int ChildrenNamed(BlockController* b, const std::string& name) {
    int n = 0;
    for (auto* c : b->transform()->children())
        if (c->gameObject()->name == name) ++n;
    return n;
}
}  // namespace

// The block stands at (1, 2) while its corners stay relative to it, so the expected values are the
// record's own numbers. Four corners make two triangles.
TEST_F(BlockSession, PolygonLoadBuildsFillColliderOutlineAndDotsFromItsCorners) {
    auto* b = One(Polygon(1, 2, {{-1, 1}, {1.5f, 1}, {1, -2}, {-1, -1}}));
    ASSERT_TRUE(b && b->shapeMesh);
    EXPECT_FALSE(b->sr->enabled());
    EXPECT_EQ(ChildrenNamed(b, "ShapeMesh"), 1);
    EXPECT_EQ(b->shapeMesh->points.size(), 4u);
    auto fill = b->shapeMesh->GetMesh();
    ASSERT_TRUE(fill);
    EXPECT_EQ(fill->triangles().size(), 2u * 3);
    // By the shoelace formula the cross products are -2.5, -4, -3 and -2; half of 11.5 is 5.75.
    EXPECT_NEAR(fill->Area(), 5.75f, 1e-4f);

    // The block holds its collider by a general type, so the cast yields null if another kind was
    // built.
    auto* poly = dynamic_cast<engine::PolygonCollider2D*>(b->col.get());
    ASSERT_NE(poly, nullptr);
    ASSERT_EQ(poly->points().size(), 4u);
    EXPECT_EQ(poly->points()[2], Vector2(1, -2));
    EXPECT_EQ(b->boxSize, Vector2(4, 4));  // twice the largest |x| or |y|
    EXPECT_EQ(OutlineVertices(b), 4 * 4);  // four plain edges
    std::vector<Vector2> dots = {{-1, 1}, {1.5f, 1}, {1, -2}, {-1, -1}};
    EXPECT_EQ(DotPositions(b), dots);
    EXPECT_EQ(b->polyDots[0]->color, b->color);

    auto saved = b->SaveBlock();
    ASSERT_EQ(saved.polygonPoints.size(), 4u);
    EXPECT_EQ(saved.polygonPoints[1], Vector2(1.5f, 1));
}

// Takes one controller from box to circle and back to box. Each change must remove the parts of
// the former shape and leave one set for the new one.
TEST_F(BlockSession, ReloadingChangesPartsIdempotentlyWithTheShape) {
    auto* b = One(Box(0, 0, 4, 2));
    ASSERT_TRUE(b);
    std::vector<Vector2> boxDots = {{2, 1}, {-2, 1}, {-2, -1}, {2, -1}};  // top-right first
    EXPECT_EQ(DotPositions(b), boxDots);
    EXPECT_TRUE(b->sr->enabled());
    EXPECT_EQ(OutlineVertices(b), 48);
    EXPECT_EQ(ChildrenNamed(b, "LineMesher"), 1);

    // Starting from the saved record keeps the other settings, so only the shape and its size
    // differ in the next load.
    BlockData circle = b->SaveBlock();
    circle.shape = ShapeType::Circle;
    circle.circleRadius = 1.5f;
    b->Load(circle);
    EXPECT_TRUE(b->polyDots.empty());
    EXPECT_FALSE(b->sr->enabled());
    ASSERT_TRUE(b->shapeMesh);
    auto* cc = dynamic_cast<engine::CircleCollider2D*>(b->col.get());
    ASSERT_NE(cc, nullptr);
    EXPECT_FLOAT_EQ(cc->radius(), 1.5f);
    EXPECT_EQ(OutlineVertices(b), 66);
    // The sprite is switched off for a circle but still gets the size of its bounds, 2 x 1.5 = 3
    // each way.
    EXPECT_EQ(b->sr->size, Vector2(3, 3));

    BlockData box = b->SaveBlock();
    box.shape = ShapeType::Box;
    box.boxSize = {2, 2};
    b->Load(box);
    b->Load(box);  // again: nothing doubles up
    EXPECT_FALSE(b->shapeMesh);
    EXPECT_TRUE(b->sr->enabled());
    EXPECT_NE(dynamic_cast<engine::BoxCollider2D*>(b->col.get()), nullptr);
    EXPECT_EQ(b->polyDots.size(), 4u);
    EXPECT_EQ(ChildrenNamed(b, "LineMesher"), 1);
    // Dots left over from the first of the two box loads would make this 8. The count is taken
    // right after Load, so old children must be gone by then and not a frame later.
    EXPECT_EQ(ChildrenNamed(b, "PolyDot"), 4);
    EXPECT_EQ(ChildrenNamed(b, "ShapeMesh"), 0);
}

// Each record asks for something that can't stand as written. A colour index past the palette
// becomes the last one, a bomb gives up spikes, movement, rotation and effector, a circle can't
// explode, and pivot rotation forces a kinematic body even though the record says otherwise.
TEST_F(BlockSession, LoadReconcilesConflictingFlags) {
    nlohmann::json spikes = blocktest::Side(0, 1);
    auto blocks = Build({
        Box(0, 0, 2, 2, {{"colorIdx", 99}}),
        Box(5, 0, 2, 2,
            {{"useExplode", true},
             {"explodePoints", blocktest::Points({{0, 0.5f}, {0.5f, -0.5f}})},
             {"topSpikes", spikes},
             {"useMove", true},
             {"useRotation", true},
             {"useEffector", true}}),
        Circle(10, 0, 1,
               {{"useExplode", true}, {"explodePoints", blocktest::Points({{0, 0.5f}, {0.5f, -0.5f}})}}),
        Box(15, 0, 2, 2,
            {{"isKinematic", false}, {"usePivotRotation", true}, {"pivotPos", {{"x", 0}, {"y", -3}}}}),
    });
    // The checks below pick blocks by their place in the list, so a short list has to end the test
    // here.
    ASSERT_EQ(blocks.size(), 4u);
    int last = Sparkwell::Data::SpriteAssets::Instance()->paletteSize() - 1;
    EXPECT_EQ(blocks[0]->colorIdx, last);

    BlockController* bomb = blocks[1];
    EXPECT_TRUE(bomb->useExplode);
    EXPECT_FALSE(bomb->topSpikes.useSpikes || bomb->useMove || bomb->useRotation || bomb->useEffector);
    EXPECT_FALSE(bomb->HasSpikes());
    EXPECT_FALSE(bomb->arrow);
    EXPECT_TRUE(bomb->IsBomb());

    EXPECT_FALSE(blocks[2]->useExplode);
    EXPECT_FALSE(blocks[2]->explodeController);

    BlockController* orbiter = blocks[3];
    EXPECT_TRUE(orbiter->isKinematic);
    EXPECT_EQ(orbiter->rb2d()->bodyType(), engine::RigidbodyType2D::Kinematic);
    ASSERT_TRUE(orbiter->pivotRotator);
    EXPECT_EQ(orbiter->pivotRotator->gameObject()->name, "Pivot Rotator");
    // The pivot is an offset from the block: it stays (0, -3) although the block stands at x = 15.
    // The same value must come back on saving and as the end of the drawn line.
    EXPECT_EQ(orbiter->pivotRotator->pivotPosition, engine::Vector3(0, -3, 0));
    EXPECT_EQ(orbiter->SaveBlock().pivotPos, engine::Vector3(0, -3, 0));
    ASSERT_EQ(orbiter->pivotRotator->line->positionCount(), 2);
    EXPECT_EQ(orbiter->pivotRotator->line->GetPosition(1), engine::Vector3(0, -3, 0));
}

// A block whose parts are already under it (built by an older load, handles lost) takes them back
// instead of adding a second of each.
TEST_F(BlockSession, RebuildAdoptsItsOwnPartsBeforeCloningTemplates) {
    // Between them the three blocks use all six kinds of part compared below; no single block
    // could, since a bomb drops its spikes and effector.
    auto blocks = Build({
        Circle(0, 0, 1, {{"useEffector", true}, {"topSpikes", blocktest::Side(0, 1)}}),
        Box(5, 0, 2, 2,
            {{"useExplode", true}, {"explodePoints", blocktest::Points({{0, 0.5f}, {0.5f, -0.5f}})}}),
        Box(10, 0, 2, 2, {{"usePivotRotation", true}, {"pivotPos", {{"x", 0}, {"y", -3}}}}),
    });
    ASSERT_EQ(blocks.size(), 3u);
    // The order of parts matters: the second loop lists them in the same order, and the last
    // checks pick them by index.
    struct Held {
        BlockController* b;
        std::vector<engine::Component*> parts;
    };
    std::vector<Held> before;
    for (BlockController* b : blocks) {
        Held h{b,
               {b->lineMesher.get(), b->shapeMesh.get(), b->effector2D.get(), b->spikesRound.get(),
                b->explodeController.get(), b->pivotRotator.get()}};
        // Drops the handles while the parts stay children of the block, so ValidateEntireBlock has
        // to find them there.
        b->lineMesher = nullptr;
        b->shapeMesh = nullptr;
        b->effector2D = nullptr;
        b->spikesRound = nullptr;
        b->explodeController = nullptr;
        b->pivotRotator = nullptr;
        b->ValidateEntireBlock();
        before.push_back(h);
    }
    for (const Held& h : before) {
        BlockController* b = h.b;
        SCOPED_TRACE(b->gameObject()->name);
        std::vector<engine::Component*> now = {b->lineMesher.get(),        b->shapeMesh.get(),
                                               b->effector2D.get(),        b->spikesRound.get(),
                                               b->explodeController.get(), b->pivotRotator.get()};
        // Compares addresses, so an equal copy would fail. Null entries count too: a part the
        // block didn't have must not appear now.
        EXPECT_EQ(now, h.parts);
        for (const char* name :
             {"LineMesher", "ShapeMesh", "Effector", "SpikesRound", "ExplodeParts", "Pivot Rotator"})
            EXPECT_LE(ChildrenNamed(b, name), 1) << name;
    }
    // Without these checks, a block that never had its parts would pass by comparing null with
    // null.
    EXPECT_TRUE(before[0].parts[2] && before[0].parts[3]);  // the circle has a field and an arc
    EXPECT_TRUE(before[1].parts[4]);
    EXPECT_TRUE(before[2].parts[5]);
}

// With the effector on, power above 0 repels, while 0 and below attract. With it off, power has no
// effect, as in the case with move alone and power 5.
TEST(BlockArrow, TypeFollowsMoveRotateAndTheFieldsSign) {
    struct Case {
        bool move, rotate, effector;
        float power;
        ArrowType want;
    };
    const Case cases[] = {
        {true, true, true, 2, ArrowType::MoveRotateRepel},
        {true, true, true, -2, ArrowType::MoveRotateAttract},
        {true, true, false, 0, ArrowType::MoveRotate},
        {true, false, true, 1, ArrowType::MoveRepel},
        {true, false, true, 0, ArrowType::MoveAttract},
        {true, false, false, 5, ArrowType::Move},
        {false, true, true, 3, ArrowType::RotateRepel},
        {false, true, true, -3, ArrowType::RotateAttract},
        {false, true, false, 0, ArrowType::Rotate},
        {false, false, true, 0, ArrowType::Attract},
        {false, false, true, 0.5f, ArrowType::Repel},
    };
    // The flags and power are added to the message because the loop reports the same source line
    // for each case.
    for (const Case& c : cases)
        EXPECT_EQ(BlockController::GetArrowType(c.move, c.rotate, c.effector, c.power), c.want)
            << c.move << c.rotate << c.effector << " " << c.power;
}

// The direction (0, 3) points straight up, and its length doesn't matter to the angle. A negative
// rotateSpeed is clockwise and keeps the arrow as drawn, a positive one flips it in x, and a block
// that neither moves nor turns gets no arrow.
TEST_F(BlockSession, ArrowPointsAlongTheDirectionAndMirrorsForCounterClockwiseSpin) {
    auto blocks = Build({
        Box(0, 0, 2, 1, {{"useMove", true}, {"direction", {{"x", 0}, {"y", 3}}}}),
        Box(5, 0, 2, 1, {{"useRotation", true}, {"rotateSpeed", -20}}),
        Box(10, 0, 2, 1, {{"useRotation", true}, {"rotateSpeed", 20}}),
        Box(15, 0, 2, 1),
    });
    ASSERT_EQ(blocks.size(), 4u);
    ASSERT_TRUE(blocks[0]->arrow);
    EXPECT_EQ(blocks[0]->arrowType, ArrowType::Move);
    EXPECT_NEAR(blocks[0]->arrow->rotation(), 180, 1e-3f);  // atan2(1, 0) + 90
    EXPECT_EQ(blocks[0]->arrow->parent(), blocks[0]->transform());
    EXPECT_EQ(blocks[1]->arrow->localScale(), engine::Vector3(1, 1, 1));  // clockwise: as drawn
    EXPECT_EQ(blocks[2]->arrow->localScale(), engine::Vector3(-1, 1, 1));
    EXPECT_FALSE(blocks[3]->arrow);

    // Loading the record again without useMove must also take away the arrow that the first load
    // made.
    BlockData still = blocks[0]->SaveBlock();
    still.useMove = false;
    blocks[0]->Load(still);
    EXPECT_FALSE(blocks[0]->arrow);
}
