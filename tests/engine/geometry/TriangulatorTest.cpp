/*
 * Tests Triangulate, which turns a polygon into a flat list of point indices, three per triangle,
 * along with the polygon queries SignedArea, IsClockwise, PointInPolygon and IsConvex. Valid
 * shapes go through ExpectValidTriangulation, which checks the properties of the result and not
 * one particular set of triangles, so the algorithm may choose different diagonals. Touching
 * outlines and spikes get looser checks on area and winding. Crossing or degenerate input must
 * return an empty list and log a warning, which LogCapture can see only if it is created before
 * the call.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <utility>

#include "engine/core/Log.h"
#include "engine/geometry/Triangulator.h"
#include "tests/engine/geometry/GeometryTestShapes.h"

namespace engine {
namespace {

using namespace geometry_test;

// Signed area, positive when a, b, c run counter-clockwise. The coordinates are widened to double
// before the subtraction, so small triangles far from the origin keep their precision.
double TriangleArea(Vector2 a, Vector2 b, Vector2 c) {
    return 0.5 * ((double(b.x) - a.x) * (double(c.y) - a.y) - (double(b.y) - a.y) * (double(c.x) - a.x));
}

// Checks what every triangulation of a simple polygon with n distinct points must satisfy.
void ExpectValidTriangulation(const Polygon& poly, const std::vector<int>& tris, size_t distinctPoints) {
    // Fatal because the loop below reads indices in threes. An ASSERT returns from this helper
    // only, and the calling test carries on.
    ASSERT_EQ(tris.size() % 3, 0u);
    EXPECT_EQ(tris.size() / 3, distinctPoints - 2);
    double sum = 0;
    std::set<std::pair<int, int>> edges;
    for (size_t t = 0; t < tris.size(); t += 3) {
        for (int k = 0; k < 3; ++k) {
            ASSERT_GE(tris[t + k], 0);
            ASSERT_LT(tris[t + k], static_cast<int>(poly.size()));
            // Edges are stored with their direction, so the polygon edge check below also notices
            // a triangle that runs the wrong way along the outline.
            edges.insert({tris[t + k], tris[t + (k + 1) % 3]});
        }
        Vector2 a = poly[tris[t]], b = poly[tris[t + 1]], c = poly[tris[t + 2]];
        double area = TriangleArea(a, b, c);
        EXPECT_GT(area, 0.0) << "triangle " << t / 3 << " is not counter-clockwise";
        sum += area;
        Vector2 centroid = (a + b + c) / 3.0f;
        // Catches a triangle laid across a notch, which can have a positive area and valid indices
        // and still lie outside the polygon.
        EXPECT_TRUE(PointInPolygon(centroid, poly)) << "triangle " << t / 3 << " lies outside";
    }
    double expected = std::fabs(PolygonArea(poly));
    // The tolerance scales with the area, since the random polygons range from under one unit to
    // tens of units in radius.
    EXPECT_NEAR(sum, expected, 1e-5 * expected);
    // Constrained: every polygon edge (between consecutive distinct points) is a triangle edge, in the
    // counter-clockwise direction.
    bool ccw = PolygonArea(poly) > 0;
    for (size_t i = 0; i < poly.size(); ++i) {
        size_t j = (i + 1) % poly.size();
        if (poly[i] == poly[j]) continue;
        // Triangles are counter-clockwise whatever the input winding, so for a clockwise polygon
        // the edge i to j shows up as j to i.
        std::pair<int, int> e =
            ccw ? std::pair<int, int>(int(i), int(j)) : std::pair<int, int>(int(j), int(i));
        EXPECT_TRUE(edges.count(e)) << "polygon edge " << i << "-" << j << " missing";
    }
}

class GeometryTriangulate : public ::testing::TestWithParam<NamedPolygon> {};

TEST_P(GeometryTriangulate, SimplePolygonGivesNMinus2CcwTrianglesWithTheSameArea) {
    const Polygon& poly = GetParam().points;
    LogCapture log;
    // The listed shapes have no repeated neighbours, so the distinct count is simply the number of
    // points. Collinear points count too: SquareWithMidpoints has 8 points and must give 6
    // triangles.
    ExpectValidTriangulation(poly, Triangulate(poly), poly.size());
    EXPECT_FALSE(log.Contains(LogLevel::Warning, "Triangulate")) << "no warning for valid input";
}

TEST_P(GeometryTriangulate, ClockwiseInputGivesCounterClockwiseTriangles) {
    Polygon poly = Reversed(GetParam().points);
    // Guards the shape list: a shape added in clockwise order would become counter-clockwise here,
    // and the test would no longer cover what its name says.
    ASSERT_TRUE(IsClockwise(poly));
    ExpectValidTriangulation(poly, Triangulate(poly), poly.size());
}

TEST_P(GeometryTriangulate, FarFromTheOrigin) {
    // Near x = 1000 neighbouring floats are about 0.00006 apart, so the points are rounded a
    // little. The expected area is taken from the moved polygon, so that rounding does not count
    // as an error.
    Polygon poly = Translated(GetParam().points, {1000.0f, -250.0f});
    ExpectValidTriangulation(poly, Triangulate(poly), poly.size());
}

// The last argument turns the shape's name into the test name, so names must be unique and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    GeometryShapes, GeometryTriangulate,
    ::testing::Values(NamedPolygon{"Triangle", {{0, 0}, {1, 0}, {0, 1}}}, NamedPolygon{"Square", Square()},
                      NamedPolygon{"Hexagon", RegularPolygon(6)},
                      NamedPolygon{"Circle32", RegularPolygon(32, 3)}, NamedPolygon{"LShape", LShape()},
                      NamedPolygon{"Star5", Star(5)}, NamedPolygon{"Star32", Star(32)},
                      NamedPolygon{"Comb", Comb()}, NamedPolygon{"ZigZag", ZigZag()},
                      NamedPolygon{"SquareWithMidpoints", SquareWithMidpoints()},
                      NamedPolygon{"UWithCollinear", UWithCollinear()},
                      NamedPolygon{"CollinearRun", {{0, 0}, {0.5f, 0}, {1, 0}, {1.5f, 0}, {2, 0}, {1, 1}}},
                      NamedPolygon{"Thin", {{0, 0}, {10, 0}, {10, 0.01f}, {0, 0.01f}}}),
    [](const ::testing::TestParamInfo<NamedPolygon>& p) { return p.param.name; });

TEST(GeometryTriangulateInput, DuplicateConsecutivePointsAreSkipped) {
    Polygon poly{{0, 0}, {0, 0}, {1, 0}, {1, 1}, {1, 1}, {1, 1}, {0, 1}, {0, 0}};
    auto tris = Triangulate(poly);
    ASSERT_EQ(tris.size(), 6u);
    std::set<int> used(tris.begin(), tris.end());
    // The first index of each run is the one kept: 0 for (0, 0), 2 for (1, 0), 3 for (1, 1) and 6
    // for (0, 1). Index 7 repeats index 0 across the end of the list, so skipping has to wrap
    // around. Four distinct points give two triangles, hence six indices.
    EXPECT_EQ(used, (std::set<int>{0, 2, 3, 6}));
    double sum = 0;
    for (size_t t = 0; t < tris.size(); t += 3)
        sum += TriangleArea(poly[tris[t]], poly[tris[t + 1]], poly[tris[t + 2]]);
    EXPECT_NEAR(sum, 1.0, 1e-6);
}

TEST(GeometryTriangulateInput, ZeroWidthSpikeIsSkipped) {
    // A square with a needle sticking out of its right side and back.
    Polygon poly{{0, 0}, {1, 0}, {1, 0.5f}, {3, 0.5f}, {1, 0.5f}, {1, 1}, {0, 1}};
    // The needle runs from (1, 0.5) to (3, 0.5) and back, enclosing nothing, so the area stays 1.
    // The number of triangles is left open.
    auto tris = Triangulate(poly);
    double sum = 0;
    for (size_t t = 0; t < tris.size(); t += 3) {
        double a = TriangleArea(poly[tris[t]], poly[tris[t + 1]], poly[tris[t + 2]]);
        EXPECT_GT(a, 0.0);
        sum += a;
    }
    EXPECT_NEAR(sum, 1.0, 1e-6);
}

TEST(GeometryTriangulateInput, PolygonTouchingItselfAtAPoint) {
    struct Case {
        const char* name;
        Polygon points;
        double area;
    } cases[] = {
        // Two unit squares sharing the corner (1, 1), visited twice.
        {"two squares at a corner", {{0, 0}, {1, 0}, {1, 1}, {2, 1}, {2, 2}, {1, 2}, {1, 1}, {0, 1}}, 2.0},
        // A 4 x 4 square with a 2 x 2 hole, joined by a zero-width bridge along y = 2.
        {"keyhole",
         {{0, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 2}, {1, 2}, {1, 3}, {3, 3}, {3, 1}, {1, 1}, {1, 2}, {0, 2}},
         12.0},
    };
    for (const auto& c : cases) {
        // Both windings must give the same area. For the keyhole that is 16 - 4 = 12, and a
        // triangle that filled the hole would fail the centroid check.
        for (const Polygon& poly : {c.points, Reversed(c.points)}) {
            auto tris = Triangulate(poly);
            double sum = 0;
            for (size_t t = 0; t < tris.size(); t += 3) {
                Vector2 a = poly[tris[t]], b = poly[tris[t + 1]], cc = poly[tris[t + 2]];
                double area = TriangleArea(a, b, cc);
                EXPECT_GT(area, 0.0) << c.name;
                EXPECT_TRUE(PointInPolygon((a + b + cc) / 3.0f, poly)) << c.name;
                sum += area;
            }
            EXPECT_NEAR(sum, c.area, 1e-6) << c.name;
        }
    }
}

TEST(GeometryTriangulateInput, RandomStarShapedPolygons) {
    Lcg rng(7);
    for (int iter = 0; iter < 300; ++iter) {
        // Sizes run from 3 to 42 points, and odd iterations are reversed so that both windings are
        // covered.
        int n = 3 + iter % 40;
        Polygon poly =
            RandomStarShaped(rng, n, rng.Range(0.5f, 50.0f), {rng.Range(-100, 100), rng.Range(-100, 100)});
        if (iter % 2) poly = Reversed(poly);
        SCOPED_TRACE("iteration " + std::to_string(iter));
        ExpectValidTriangulation(poly, Triangulate(poly), poly.size());
    }
}

TEST(GeometryTriangulateInput, RandomPolyominoes) {
    // Grid outlines: many exactly collinear points, corners where the outline touches itself, and
    // float coordinates away from the origin.
    Lcg rng(3);
    for (int iter = 0; iter < 300; ++iter) {
        Polygon poly = RandomPolyomino(rng, 2 + iter % 40, iter % 2 ? 0.37f : 1.0f,
                                       {rng.Range(-100, 100), rng.Range(-100, 100)}, iter % 3 != 0);
        if (iter % 4 == 0) poly = Reversed(poly);
        SCOPED_TRACE("iteration " + std::to_string(iter));
        // Only winding and total area are checked here, because the outline may pass through one
        // corner twice.
        auto tris = Triangulate(poly);
        double sum = 0;
        for (size_t t = 0; t < tris.size(); t += 3) {
            double a = TriangleArea(poly[tris[t]], poly[tris[t + 1]], poly[tris[t + 2]]);
            EXPECT_GT(a, 0.0);
            sum += a;
        }
        double expected = std::fabs(PolygonArea(poly));
        EXPECT_NEAR(sum, expected, 1e-5 * expected);
    }
}

// A thick spiral band of `turns` turns, counter-clockwise: most of its inner side is reflex, so ears
// keep blocking each other across the band.
Polygon SpiralBand(int pointsPerSide, float turns) {
    // The outer side runs from the centre outwards and the inner side is appended in reverse,
    // which closes the band into one ring of 2 * pointsPerSide points. Inner point i therefore
    // ends up at index size - 1 - i. The angle divides by pointsPerSide - 1, so at least two
    // points per side are needed.
    Polygon outer, inner;
    for (int i = 0; i < pointsPerSide; ++i) {
        float t = turns * 2.0f * Mathf::PI * static_cast<float>(i) / static_cast<float>(pointsPerSide - 1);
        // The radius grows by 0.5 * 2 * PI, about 3.14, per turn, while the band is 1.2 wide. That
        // leaves a gap of about 1.94 between neighbouring arms, so the ring does not touch itself.
        float r = 1.0f + 0.5f * t;
        outer.push_back({(r + 1.2f) * std::cos(t), (r + 1.2f) * std::sin(t)});
        inner.push_back({r * std::cos(t), r * std::sin(t)});
    }
    Polygon p(outer.begin(), outer.end());
    p.insert(p.end(), inner.rbegin(), inner.rend());
    return p;
}

TEST(GeometryTriangulateInput, LargeRingsTriangulateAndShowTheirCrossings) {
    const Polygon star = Star(2000, 20.0f, 8.0f);
    const Polygon spiral = SpiralBand(1500, 5.0f);
    for (const Polygon& poly : {star, spiral, Reversed(spiral)}) {
        SCOPED_TRACE(poly.size());
        ExpectValidTriangulation(poly, Triangulate(poly), poly.size());
    }
    // Crossings far along the ring, among thousands of edges that do not cross.
    struct Case {
        const char* name;
        Polygon points;
    } crossing[] = {
        {"two tips swapped", star}, {"a tip across its neighbour", star}, {"spiral arms joined", spiral}};
    // Even indices of the star are tips, so this swaps two neighbouring tips and makes the edges
    // leading to them cross.
    std::swap(crossing[0].points[2500], crossing[0].points[2502]);
    // Puts tip 3000 halfway between tips 3004 and 3006, so its two edges cut through the spikes in
    // between. It reads from the untouched `star`, not from the copy being changed.
    crossing[1].points[3000] = (star[3004] + star[3006]) * 0.5f;
    // Pulls outer point 700 to just inside inner point 350, more than a full turn closer to the
    // centre, so its edges cut across the band.
    crossing[2].points[700] = spiral[spiral.size() - 1 - 350] * 0.97f;
    for (const auto& c : crossing) {
        LogCapture log;
        EXPECT_TRUE(Triangulate(c.points).empty()) << c.name;
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "self-intersecting")) << c.name;
    }
}

TEST(GeometryTriangulateInput, RandomRingsWithAFewCrossings) {
    // Simple rings with one to three points thrown elsewhere, against a test of every pair of edges.
    auto crosses = [](const Polygon& p) {
        auto orient = [](Vector2 a, Vector2 b, Vector2 c) { return TriangleArea(a, b, c); };
        const size_t n = p.size();
        for (size_t i = 0; i < n; ++i)
            for (size_t j = i + 2; j < n; ++j) {
                // The first and last edges share point 0, so they are neighbours just like the
                // pairs skipped by starting j at i + 2.
                if (i == 0 && j == n - 1) continue;
                Vector2 a = p[i], b = p[(i + 1) % n], c = p[j], d = p[(j + 1) % n];
                // The edges cross when each one has its end points strictly on opposite sides of
                // the other. Touching or collinear points give a product of 0 and do not count.
                if (orient(a, b, c) * orient(a, b, d) < 0 && orient(c, d, a) * orient(c, d, b) < 0)
                    return true;
            }
        return false;
    };
    Lcg rng(11);
    int crossed = 0;
    for (int iter = 0; iter < 400; ++iter) {
        Polygon poly = RandomStarShaped(rng, 20 + iter % 180, 10.0f);
        for (int k = 0; k <= iter % 3; ++k)
            poly[static_cast<size_t>(rng.Range(0, static_cast<float>(poly.size()) - 0.01f))] = {
                rng.Range(-10, 10), rng.Range(-10, 10)};
        const bool expected = crosses(poly);
        crossed += expected;
        LogCapture log;
        const bool empty = Triangulate(poly).empty();
        // Works both ways: a missed crossing fails, and so does a self-intersection warning on a
        // ring that the pairwise test finds simple.
        EXPECT_EQ(empty && log.Contains(LogLevel::Warning, "self-intersecting"), expected)
            << "iteration " << iter;
    }
    // Makes sure the random rings exercise both outcomes, with over 100 of the 400 crossing and at
    // least 11 simple.
    EXPECT_GT(crossed, 100);
    EXPECT_LT(crossed, 390);
}

TEST(GeometryTriangulateInput, DegenerateInputGivesNothingAndAWarning) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        Polygon points;
    } cases[] = {
        {"empty", {}},
        {"one point", {{1, 1}}},
        {"two points", {{0, 0}, {1, 1}}},
        {"same point", {{2, 2}, {2, 2}, {2, 2}, {2, 2}}},
        {"collinear", {{0, 0}, {1, 1}, {2, 2}}},
        {"collinear back and forth", {{0, 0}, {1, 0}, {3, 0}, {2, 0}, {1, 0}}},
        {"zero area out and back", {{0, 0}, {1, 1}, {2, 0}, {1, 1}}},
        {"symmetric bow tie", {{0, 0}, {1, 1}, {1, 0}, {0, 1}}},
        {"bow tie", {{0, 0}, {2, 2}, {2, 0}, {0, 1}}},
        // The two crossing edges meet across a notch that ends just before the crossing.
        {"crossing behind a notch",
         {{0, 0},
          {10, 10},
          {10, 12},
          {12, 12},
          {12, -2},
          {10, 0},
          {0, 10},
          {-2, 10},
          {-1, 5.1f},
          {4, 5},
          {-1, 4.9f},
          {-2, 0}}},
        {"not a number", {{0, 0}, {1, 0}, {nan, 1}}},
    };
    // The two bow ties differ in kind: the symmetric one has signed area 0, while the other has
    // -1, so an area test alone would let it through. The count of 1 requires a single message per
    // call, even when several things are wrong with the input.
    for (const auto& c : cases) {
        LogCapture log;
        EXPECT_TRUE(Triangulate(c.points).empty()) << c.name;
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "degenerate")) << c.name;
        EXPECT_EQ(log.Count("Triangulate"), 1) << c.name;
    }
}

TEST(GeometryPolygon, SignedAreaAndWinding) {
    struct Case {
        const char* name;
        Polygon points;
        float area;
    } cases[] = {
        {"unit square", Square(), 1.0f},
        {"clockwise square", Reversed(Square(2)), -4.0f},
        {"L", LShape(), 3.0f},
        {"comb", Comb(), 24.0f},
        {"clockwise comb far away", Translated(Reversed(Comb()), {5000, 5000}), -24.0f},
        {"two points", {{0, 0}, {1, 1}}, 0.0f},
        {"empty", {}, 0.0f},
    };
    // The comb's area is 9 for the base plus 5 * 3 for the teeth. Moved to (5000, 5000), its
    // coordinate products reach about 25 million, where neighbouring floats are 2 apart, so a
    // plain float sum could not meet this tolerance. Zero area does not count as clockwise.
    for (const auto& c : cases) {
        EXPECT_NEAR(SignedArea(c.points), c.area, 1e-4f) << c.name;
        EXPECT_EQ(IsClockwise(c.points), c.area < 0) << c.name;
    }
}

TEST(GeometryPolygon, PointInConcavePolygon) {
    struct Case {
        const char* name;
        Vector2 p;
        bool inside;
    } cases[] = {
        {"in the foot", {1.5f, 0.5f}, true},
        {"in the upright", {0.5f, 1.5f}, true},
        {"in the corner", {0.5f, 0.5f}, true},
        {"in the notch", {1.5f, 1.5f}, false},
        {"left", {-0.5f, 0.5f}, false},
        {"far", {10, 10}, false},
        {"below", {1, -0.001f}, false},
        {"on an outer edge", {1, 0}, true},
        {"on the notch edge", {1.5f, 1}, true},
        {"on a vertex", {2, 1}, true},
        {"level with a vertex, outside", {3, 1}, false},
        {"level with a vertex, inside", {0.5f, 1}, true},
    };
    // Points on the boundary count as inside for either winding. The rows level with a vertex
    // matter because a horizontal crossing test can easily count a shared vertex twice or not at
    // all.
    for (const auto& c : cases) {
        EXPECT_EQ(PointInPolygon(c.p, LShape()), c.inside) << c.name;
        EXPECT_EQ(PointInPolygon(c.p, Reversed(LShape())), c.inside) << c.name << " (clockwise)";
    }
    EXPECT_FALSE(PointInPolygon({0, 0}, {}));
    // With fewer than three points nothing is inside, not even a query that equals one of the
    // points.
    EXPECT_FALSE(PointInPolygon({0, 0}, {{0, 0}, {1, 1}}));
    // Comb teeth: between two teeth is outside.
    EXPECT_TRUE(PointInPolygon({4.5f, 3}, Comb()));
    EXPECT_FALSE(PointInPolygon({5.5f, 3}, Comb()));
}

TEST(GeometryPolygon, IsConvex) {
    struct Case {
        const char* name;
        Polygon points;
        bool convex;
    } cases[] = {
        {"square", Square(), true},
        {"clockwise square", Reversed(Square()), true},
        {"circle", RegularPolygon(40), true},
        {"collinear points on edges", SquareWithMidpoints(), true},
        {"duplicate points", {{0, 0}, {1, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}, true},
        {"L", LShape(), false},
        {"star", Star(5), false},
        {"pentagram (winds twice)",
         {{0, 1}, {-0.588f, -0.809f}, {0.951f, 0.309f}, {-0.951f, 0.309f}, {0.588f, -0.809f}},
         false},
        {"spike", {{0, 0}, {1, 0}, {2, 0}, {1, 0}, {1, 1}}, false},
        {"collinear", {{0, 0}, {1, 0}, {2, 0}}, false},
        {"two points", {{0, 0}, {1, 0}}, false},
        {"empty", {}, false},
    };
    // The pentagram turns the same way at each corner but by 144 degrees, 720 in all, so checking
    // turn directions alone is not enough. Repeated points must not affect the answer, while a
    // spike that doubles back and a ring without area are not convex.
    for (const auto& c : cases) EXPECT_EQ(IsConvex(c.points), c.convex) << c.name;
}

}  // namespace
}  // namespace engine
