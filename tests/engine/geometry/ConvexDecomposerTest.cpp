/*
 * Tests that DecomposeConvex cuts a polygon into convex pieces that Box2D takes as they are, and
 * that the engine's own validity check agrees with Box2D. Most tests pass the pieces through
 * CheckPieces, which checks each one, hands it to a real b2PolygonShape and returns the summed
 * area for comparison with the input's. The inputs are named shapes run as parameters, random
 * polygons from fixed seeds, and hand-made edge cases. LogCapture is used where a warning must
 * appear or must stay away.
 */
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/geometry/ConvexDecomposer.h"
#include "engine/geometry/Triangulator.h"
#include "tests/engine/geometry/GeometryTestShapes.h"

namespace engine {
namespace {

using namespace geometry_test;
using Pieces = std::vector<std::vector<Vector2>>;

// Hands the piece to Box2D itself: an invalid piece aborts the test binary here (Debian's libbox2d keeps
// its assertions), a valid one must come back unchanged with the same area.
void ExpectBox2DAccepts(const Polygon& piece) {
    std::vector<b2Vec2> vs;
    for (const Vector2& v : piece) vs.emplace_back(v.x, v.y);
    b2PolygonShape shape;
    shape.Set(vs.data(), static_cast<int32>(vs.size()));
    // Set() merges points that lie close together and keeps only the convex hull, so a lower count
    // means that the piece was not clean enough.
    EXPECT_EQ(shape.m_count, static_cast<int32>(piece.size())) << "Box2D dropped or merged vertices";
    b2MassData mass;
    shape.ComputeMass(&mass, 1.0f);
    // With a density of 1 the mass equals the area. The small absolute term keeps the tolerance
    // usable for tiny pieces, whose relative share alone would be lost in float rounding.
    EXPECT_NEAR(mass.mass, PolygonArea(piece), 1e-4 * PolygonArea(piece) + 1e-7);
}

// Checks the pieces of a polygon and returns their total area.
double CheckPieces(const Pieces& pieces, int maxVertices = 8) {
    // The area is summed in double so that many small pieces do not add up float rounding errors.
    // An overlap makes the total too large and a gap makes it too small, so the callers'
    // comparison catches both.
    double total = 0;
    for (size_t i = 0; i < pieces.size(); ++i) {
        const Polygon& piece = pieces[i];
        SCOPED_TRACE("piece " + std::to_string(i));
        EXPECT_GE(piece.size(), 3u);
        EXPECT_LE(piece.size(), static_cast<size_t>(maxVertices));
        EXPECT_TRUE(IsValidBox2DPolygon(piece));
        EXPECT_TRUE(IsConvex(piece));
        EXPECT_GT(SignedArea(piece), 0.0f) << "not counter-clockwise";
        ExpectBox2DAccepts(piece);
        total += PolygonArea(piece);
    }
    return total;
}

TEST(GeometryBox2DLimits, MatchBox2DHeaders) {
    // The engine keeps its own copies of these limits. A Box2D built with other settings would
    // fail here first, before the pieces it refuses cause confusion elsewhere.
    EXPECT_EQ(kBox2DMaxPolygonVertices, b2_maxPolygonVertices);
    EXPECT_FLOAT_EQ(kBox2DLinearSlop, b2_linearSlop);
    // Set() treats points closer than half the linear slop as one, so with a slop of 0.005 the
    // weld distance is 0.0025.
    EXPECT_FLOAT_EQ(kBox2DWeldDistance, 0.5f * b2_linearSlop);
    EXPECT_GT(kBox2DMinArea, b2_epsilon);
}

class GeometryDecompose : public ::testing::TestWithParam<NamedPolygon> {};

TEST_P(GeometryDecompose, PiecesAreValidConvexAndKeepTheArea) {
    const Polygon& poly = GetParam().points;
    LogCapture log;
    Pieces pieces = DecomposeConvex(poly);
    ASSERT_FALSE(pieces.empty());
    double expected = std::fabs(PolygonArea(poly));
    EXPECT_NEAR(CheckPieces(pieces), expected, 1e-5 * expected);
    EXPECT_FALSE(log.Contains(LogLevel::Warning, "DecomposeConvex")) << "no warning for valid input";
    // The average of a convex piece's corners lies inside that piece. If it falls outside the
    // input, the piece covers a notch, which the area sum alone could miss when another part is
    // lacking.
    for (const Polygon& piece : pieces) {
        Vector2 c{};
        for (const Vector2& v : piece) c += v;
        EXPECT_TRUE(PointInPolygon(c / static_cast<float>(piece.size()), poly))
            << "piece outside the polygon";
    }
}

TEST_P(GeometryDecompose, ClockwiseAndTranslatedInput) {
    // Reversing turns the winding around, yet CheckPieces still demands counter-clockwise pieces.
    // The shift adds large coordinates, where float precision is coarser.
    Polygon poly = Translated(Reversed(GetParam().points), {-300.0f, 120.0f});
    double expected = std::fabs(PolygonArea(poly));
    EXPECT_NEAR(CheckPieces(DecomposeConvex(poly)), expected, 1e-5 * expected);
}

TEST_P(GeometryDecompose, AtMostFourVerticesWhenAsked) {
    const Polygon& poly = GetParam().points;
    double expected = std::fabs(PolygonArea(poly));
    // The limit is given twice: once to the decomposer as its cap, and once to CheckPieces, which
    // would otherwise allow 8.
    EXPECT_NEAR(CheckPieces(DecomposeConvex(poly, 4), 4), expected, 1e-5 * expected);
}

TEST_P(GeometryDecompose, Deterministic) {
    const Polygon& poly = GetParam().points;
    Pieces a = DecomposeConvex(poly), b = DecomposeConvex(poly);
    ASSERT_EQ(a.size(), b.size());
    // The comparison is exact, so the order of the pieces, their starting corner and every
    // coordinate must repeat, not just the shapes.
    for (size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i], b[i]);
}

// The names become part of the test names, so they must be unique and may contain only letters,
// digits and underscores. Thin is 0.02 high, only four times Box2D's slop of 0.005, so welding too
// eagerly would flatten it.
INSTANTIATE_TEST_SUITE_P(GeometryShapes, GeometryDecompose,
                         ::testing::Values(NamedPolygon{"CircleIsh20", CircleIsh()},
                                           NamedPolygon{"LShape", LShape()}, NamedPolygon{"Comb", Comb()},
                                           NamedPolygon{"Square", Square()}, NamedPolygon{"Star5", Star(5)},
                                           NamedPolygon{"Star32", Star(32)},
                                           NamedPolygon{"Circle64", RegularPolygon(64, 2.5f)},
                                           NamedPolygon{"ZigZag", ZigZag()},
                                           NamedPolygon{"UWithCollinear", UWithCollinear()},
                                           NamedPolygon{"SquareWithMidpoints", SquareWithMidpoints()},
                                           NamedPolygon{"Thin", {{0, 0}, {10, 0}, {10, 0.02f}, {0, 0.02f}}},
                                           NamedPolygon{"SmallCircle", RegularPolygon(32, 0.1f)},
                                           NamedPolygon{"BigComb", Scaled(Comb(), 40.0f)}),
                         [](const ::testing::TestParamInfo<NamedPolygon>& p) { return p.param.name; });

TEST(GeometryDecomposeShape, ConvexPolygonOfUpToEightPointsIsOnePiece) {
    for (int n = 3; n <= 8; ++n) {
        Pieces pieces = DecomposeConvex(RegularPolygon(n, 2));
        ASSERT_EQ(pieces.size(), 1u) << n;
        EXPECT_EQ(pieces[0].size(), static_cast<size_t>(n));
    }
    // Clockwise input must not cost an extra piece: it is turned around, not cut.
    Pieces square = DecomposeConvex(Reversed(Square(3)));
    ASSERT_EQ(square.size(), 1u);
    EXPECT_EQ(square[0].size(), 4u);
}

TEST(GeometryDecomposeShape, CollinearPointsAreLeftOut) {
    Pieces pieces = DecomposeConvex(SquareWithMidpoints());
    ASSERT_EQ(pieces.size(), 1u);
    // Only the four corners may remain, because Box2D's shape would not keep points in the middle
    // of a straight edge.
    EXPECT_EQ(pieces[0].size(), 4u);
}

TEST(GeometryDecomposeShape, TwentyPointCircleNeedsFewPieces) {
    // Each cut between two corners makes both of them count twice. Two pieces would need 22
    // corners but hold only 16, while three need 24 and can hold exactly 24.
    Pieces pieces = DecomposeConvex(CircleIsh());
    // 20 corners, at most 8 per piece: at least 3 pieces; Hertel-Mehlhorn stays well below 18 triangles.
    EXPECT_GE(pieces.size(), 3u);
    EXPECT_LE(pieces.size(), 6u);
}

// Finely sampled runs are flat corner after flat corner, which do not count against the piece size;
// merging capped nowhere once grew pieces of thousands of corners and took minutes on such a star.
TEST(GeometryDecomposeShape, FinelySampledStarKeepsItsAreaInValidPieces) {
    const Polygon star = Star(2000, 100.0f, 2.0f);
    LogCapture log;
    const Pieces pieces = DecomposeConvex(star);
    double total = 0;
    for (const Polygon& piece : pieces) {
        EXPECT_TRUE(IsValidBox2DPolygon(piece));
        total += PolygonArea(piece);
    }
    EXPECT_NEAR(total, PolygonArea(star), 1e-4 * PolygonArea(star));
    // The log must be completely empty here, so a message of any level fails the test, not just a
    // warning.
    EXPECT_TRUE(log.lines().empty()) << "nothing dropped";
}

// An L has a single inward corner, and one cut from it leaves two convex parts.
TEST(GeometryDecomposeShape, LShapeIsTwoPieces) { EXPECT_EQ(DecomposeConvex(LShape()).size(), 2u); }

TEST(GeometryDecomposeShape, PolygonTouchingItselfAtAPoint) {
    // Two unit squares that share only the point (1, 1), which the outline passes twice, so the
    // area is 2.
    Polygon corner{{0, 0}, {1, 0}, {1, 1}, {2, 1}, {2, 2}, {1, 2}, {1, 1}, {0, 1}};
    EXPECT_NEAR(CheckPieces(DecomposeConvex(corner)), 2.0, 1e-6);
    // A square of side 4 with a square hole of side 2, joined to the outside by a slit from (0, 2)
    // to (1, 2) that is walked in both directions. The area is 16 - 4 = 12.
    Polygon keyhole{{0, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 2}, {1, 2},
                    {1, 3}, {3, 3}, {3, 1}, {1, 1}, {1, 2}, {0, 2}};
    EXPECT_NEAR(CheckPieces(DecomposeConvex(keyhole)), 12.0, 1e-6);
}

TEST(GeometryDecomposeShape, ShortEdgesAreWeldedIntoValidPieces) {
    // Points closer than the slop, near-collinear runs and a needle-thin corner.
    Polygon poly{{0, 0}, {0.001f, 0},        {1, 0},    {1, 0.002f},
                 {1, 1}, {0.5f, 1.0000001f}, {0.0f, 1}, {0.0f, 0.999f}};
    LogCapture log;
    Pieces pieces = DecomposeConvex(poly);
    ASSERT_FALSE(pieces.empty());
    // The tolerance is absolute and wide because welding moves the outline slightly, so the exact
    // area cannot be kept.
    EXPECT_NEAR(CheckPieces(pieces), std::fabs(PolygonArea(poly)), 1e-2);
}

TEST(GeometryDecomposeShape, RandomPolygonsAtManyScales) {
    // The fixed seed gives the same polygons in every run, so an iteration number from a failure
    // message can be reproduced.
    Lcg rng(42);
    const float scales[] = {0.03f, 0.1f, 1.0f, 5.0f, 60.0f};
    for (int iter = 0; iter < 400; ++iter) {
        float scale = scales[iter % 5];
        // The count runs from 3 to 62 in mixed order, since 7 and 60 share no factor: iteration 10
        // gives 3 + 70 % 60 = 13 points.
        int n = 3 + (iter * 7) % 60;
        Polygon poly = RandomStarShaped(rng, n, scale, {rng.Range(-50, 50), rng.Range(-50, 50)});
        if (iter % 3 == 0) poly = Reversed(poly);
        SCOPED_TRACE("iteration " + std::to_string(iter) + ", " + std::to_string(n) + " points, scale " +
                     std::to_string(scale));
        LogCapture log;
        Pieces pieces = DecomposeConvex(poly);
        double expected = std::fabs(PolygonArea(poly));
        double total = CheckPieces(pieces);
        if (scale >= 1.0f) {
            // Edges are far longer than the slop: nothing may be welded or dropped.
            EXPECT_NEAR(total, expected, 1e-5 * expected);
        } else {
            // Edges near the slop get welded: what changes lies in a slop-wide band along the boundary.
            double perimeter = 0;
            for (size_t i = 0; i < poly.size(); ++i)
                perimeter += Vector2::Distance(poly[i], poly[(i + 1) % poly.size()]);
            // The allowance grows with the outline: a perimeter of 0.6 with a slop of 0.005
            // permits a difference of 0.003, plus the usual share for rounding.
            EXPECT_NEAR(total, expected, perimeter * kBox2DLinearSlop + 1e-5 * expected);
        }
    }
}

TEST(GeometryDecomposeShape, RandomPolyominoes) {
    Lcg rng(11);
    for (int iter = 0; iter < 300; ++iter) {
        // The remainders vary the arguments at different rates, so sizes, scales and the last flag
        // meet in many combinations over the 300 rounds.
        Polygon poly = RandomPolyomino(rng, 2 + iter % 50, iter % 2 ? 0.37f : 2.5f,
                                       {rng.Range(-100, 100), rng.Range(-100, 100)}, iter % 3 != 0);
        if (iter % 4 == 0) poly = Reversed(poly);
        SCOPED_TRACE("iteration " + std::to_string(iter));
        LogCapture log;
        double expected = std::fabs(PolygonArea(poly));
        EXPECT_NEAR(CheckPieces(DecomposeConvex(poly)), expected, 1e-4 * expected);
        // These shapes are large compared with the slop, so a warning would mean that valid input
        // was taken for degenerate.
        EXPECT_FALSE(log.Contains(LogLevel::Warning, "DecomposeConvex"));
    }
}

TEST(GeometryDecomposeShape, DegenerateInputGivesNothingAndAWarning) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // The cases fail for different reasons: too few distinct points, no area, a size that welding
    // swallows, crossing edges, or coordinates that are not finite. The bow tie has a signed area
    // of -1, so a test for zero area alone would let it through.
    struct Case {
        const char* name;
        Polygon points;
    } cases[] = {
        {"empty", {}},
        {"one point", {{3, 3}}},
        {"two points", {{0, 0}, {1, 0}}},
        {"duplicates only", {{1, 2}, {1, 2}, {1, 2}, {1, 2}, {1, 2}}},
        {"two distinct points repeated", {{0, 0}, {0, 0}, {1, 0}, {1, 0}, {0, 0}}},
        {"collinear", {{0, 0}, {1, 0.5f}, {2, 1}, {3, 1.5f}}},
        {"collinear back and forth", {{0, 0}, {4, 0}, {1, 0}, {3, 0}}},
        {"zero area", {{0, 0}, {1, 1}, {2, 0}, {1, 1}}},
        {"smaller than the slop", Scaled(Square(), 0.002f)},
        {"tiny triangle", {{0, 0}, {0.004f, 0}, {0, 0.004f}}},
        {"bow tie", {{0, 0}, {2, 2}, {2, 0}, {0, 1}}},
        {"not a number", {{0, 0}, {1, 0}, {1, nan}, {0, 1}}},
        {"infinite", {{0, 0}, {inf, 0}, {0, 1}}},
    };
    for (const auto& c : cases) {
        // A new capture for each case, so that a warning from an earlier one cannot satisfy the
        // check.
        LogCapture log;
        EXPECT_TRUE(DecomposeConvex(c.points).empty()) << c.name;
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "DecomposeConvex: degenerate")) << c.name;
    }
}

TEST(GeometryBox2DPolygon, Validity) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The limits are approached from both sides. In "area too small" each edge is at least about
    // 0.005 long, but the area is 0.5 * 0.01 * 0.00002 = 1e-7, below b2_epsilon at about 1.19e-7.
    // The last three overflow at different stages: a difference of 4e38, a square of 2e20, and a
    // fourth power of 1e10, which only the moment of inertia reaches.
    struct Case {
        const char* name;
        Polygon points;
        bool valid;
    } cases[] = {
        {"square", Square(), true},
        {"triangle", {{0, 0}, {1, 0}, {0, 1}}, true},
        {"octagon", RegularPolygon(8), true},
        {"small but fine", {{0, 0}, {0.01f, 0}, {0.01f, 0.01f}, {0, 0.01f}}, true},
        {"clockwise", Reversed(Square()), false},
        {"nine points", RegularPolygon(9), false},
        {"two points", {{0, 0}, {1, 0}}, false},
        {"empty", {}, false},
        {"collinear point", SquareWithMidpoints(), false},
        {"nearly collinear point", {{0, 0}, {1, 0.0000005f}, {2, 0}, {2, 2}, {0, 2}}, false},
        {"edge shorter than the slop", {{0, 0}, {1, 0}, {1, 0.004f}, {0, 1}}, false},
        {"points Set() would weld", {{0, 0}, {1, 0.001f}, {2, 0}, {1, -0.001f}}, false},
        {"area too small", {{0, 0}, {0.01f, 0}, {0.005f, 0.00002f}}, false},
        {"concave", {{0, 0}, {2, 0}, {1, 0.5f}, {2, 2}, {0, 2}}, false},
        {"self-intersecting", {{0, 0}, {1, 1}, {1, 0}, {0, 1}}, false},
        {"not a number", {{0, 0}, {1, 0}, {nan, 1}}, false},
        {"large", {{0, 0}, {1e4f, 0}, {1e4f, 1e4f}, {0, 1e4f}}, true},
        {"far from the origin", {{1e6f, 1e6f}, {1e6f + 1, 1e6f}, {1e6f, 1e6f + 1}}, true},
        {"edges past the float range", {{-2e38f, -2e38f}, {2e38f, -2e38f}, {0, 2e38f}}, false},
        {"squared span past the float range", {{-1e20f, 0}, {1e20f, 0}, {1e20f, 1}, {-1e20f, 1}}, false},
        {"inertia past the float range", {{0, 0}, {1e10f, 0}, {1e10f, 1e10f}, {0, 1e10f}}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsValidBox2DPolygon(c.points), c.valid) << c.name;
        // Only valid polygons go on to Box2D, because an invalid one would trip its assertions and
        // end the whole test binary.
        if (c.valid) ExpectBox2DAccepts(c.points);
    }
}

}  // namespace
}  // namespace engine
