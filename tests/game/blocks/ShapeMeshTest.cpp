/*
 * Checks the geometry that ShapeMesh makes for circles and polygons: the outline points, the fill
 * triangles built from them and the size it reports. Circles use a fixed ring of points, while a
 * polygon's corners can be replaced through SetPoints, after which the points, size and fill must
 * follow the new list.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Mesh.h"
#include "game/Game/ShapeMesh.h"
#include "tests/game/blocks/BlockTestLevels.h"

using namespace Sparkwell::Game;
using engine::Vector3;

TEST(Shape, CirclePointsRunClockwiseFromTheTopAndCloseOnTheFirst) {
    auto pts = ShapeMesh::GetCirclePoints(2);
    // There are 32 segments, and the last point repeats the first so that the ring closes.
    ASSERT_EQ(pts.size(), 33u);
    EXPECT_NEAR(pts[0].y, 2, 1e-5f);
    EXPECT_NEAR(pts[8].x, 2, 1e-5f);  // a quarter turn clockwise: three o'clock
    EXPECT_NEAR(pts[16].y, -2, 1e-5f);
    EXPECT_NEAR(pts[32].x, pts[0].x, 1e-5f);
    EXPECT_NEAR(pts[32].y, pts[0].y, 1e-5f);
}

class ShapeSession : public BlockSession {};

TEST_F(ShapeSession, CircleFillIsAFanFromItsTopPoint) {
    auto* b = One(blocktest::Circle(0, 0, 1.5f));
    ASSERT_TRUE(b && b->shapeMesh);
    auto mesh = b->shapeMesh->GetMesh();
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->vertexCount(), 33);
    // A fan over n points has n - 2 triangles, so 33 points give 31. The last one starts at index
    // 90 and ends on point 32.
    ASSERT_EQ(mesh->triangles().size(), 31u * 3);
    EXPECT_EQ(mesh->triangles()[0], 0);
    EXPECT_EQ(mesh->triangles()[3 * 30 + 2], 32);
    EXPECT_FLOAT_EQ(b->shapeMesh->GetSize(), 1.5f);
}

TEST_F(ShapeSession, SetPointsMakesTheCornersMatchAndShortPolygonsGiveAnEmptyFill) {
    auto* b = One(blocktest::Polygon(0, 0, {{-1, 1}, {1, 1}, {1, -1}, {-1, -1}}));
    ASSERT_TRUE(b && b->shapeMesh);
    ShapeMesh* sm = b->shapeMesh.get();
    sm->SetPoints({{0, 3, 7}, {2, -1, 0}, {-2, -1, 0}, {-1, 0.5f, 0}, {0, 0, 0}});
    ASSERT_EQ(sm->points.size(), 5u);
    EXPECT_EQ(sm->points[4].point->gameObject()->name, "Point");
    EXPECT_EQ(sm->points[0].point->localPosition(), Vector3(0, 3, 0));  // z is dropped
    // The farthest corner, (0, 3), sets the size. (2, -1) is only about 2.24 from the centre.
    EXPECT_FLOAT_EQ(sm->GetSize(), 3);

    sm->SetPoints({{0, 2, 0}, {2, -1, 0}});
    EXPECT_EQ(sm->points.size(), 2u);
    EXPECT_EQ(sm->GetPolygonPoints().size(), 2u);
    engine::LogCapture log;
    // Two corners enclose no area, so the result is an error in the log and a mesh without
    // vertices, not a null one.
    auto empty = sm->GetMesh(sm->GetPolygonPoints());
    EXPECT_EQ(empty->vertexCount(), 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Not enough verts in poly!!!"));
}
