/*
 * Checks the Rect helpers against results worked out by hand: growing to a point, uniting,
 * expanding, bounding a point list, intersecting and clamping. A Rect is its low corner plus a
 * width and height, so moving the low side must change the size as well. Most tests walk a table
 * of named cases and pass the name to the failure message, which is how a failing row is found.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/geometry/RectUtil.h"

namespace engine {
namespace {

// Non-fatal checks, so a wrong field does not hide the others and the caller goes on to its next
// case.
void ExpectRectEq(const Rect& actual, const Rect& expected, const std::string& what) {
    EXPECT_FLOAT_EQ(actual.x, expected.x) << what;
    EXPECT_FLOAT_EQ(actual.y, expected.y) << what;
    EXPECT_FLOAT_EQ(actual.width, expected.width) << what;
    EXPECT_FLOAT_EQ(actual.height, expected.height) << what;
}

TEST(GeometryRect, EncapsulateGrowsToIncludeThePoint) {
    struct Case {
        const char* name;
        Rect rect;
        Vector2 point;
        Rect expected;
    } cases[] = {
        {"inside", {0, 0, 2, 2}, {1, 1}, {0, 0, 2, 2}},
        {"right above", {0, 0, 2, 2}, {3, 5}, {0, 0, 3, 5}},
        {"left below", {0, 0, 2, 2}, {-1, -2}, {-1, -2, 3, 4}},
        {"on the edge", {0, 0, 2, 2}, {2, 0}, {0, 0, 2, 2}},
        {"zero-size rect", {1, 1, 0, 0}, {3, -1}, {1, -1, 2, 2}},
    };
    // In "left below" the low corner moves from (0, 0) to (-1, -2) while the far corner stays at
    // (2, 2), so the size becomes 3 x 4.
    for (const auto& c : cases) ExpectRectEq(Encapsulate(c.rect, c.point), c.expected, c.name);
}

TEST(GeometryRect, UnionCoversBoth) {
    struct Case {
        const char* name;
        Rect a, b, expected;
    } cases[] = {
        {"disjoint", {0, 0, 1, 1}, {3, 4, 1, 1}, {0, 0, 4, 5}},
        {"nested", {0, 0, 10, 10}, {2, 2, 1, 1}, {0, 0, 10, 10}},
        {"overlapping", {0, 0, 2, 2}, {1, -1, 2, 2}, {0, -1, 3, 3}},
        {"negative coords", {-5, -5, 1, 1}, {-1, -2, 1, 1}, {-5, -5, 5, 4}},
    };
    for (const auto& c : cases) {
        ExpectRectEq(Union(c.a, c.b), c.expected, c.name);
        ExpectRectEq(Union(c.b, c.a), c.expected, std::string(c.name) + " swapped");
    }
}

TEST(GeometryRect, ExpandMovesEverySide) {
    struct Case {
        const char* name;
        Rect rect;
        float amount;
        Rect expected;
    } cases[] = {
        {"grow", {0, 0, 2, 4}, 1, {-1, -1, 4, 6}},
        {"zero", {1, 2, 3, 4}, 0, {1, 2, 3, 4}},
        {"shrink", {0, 0, 4, 4}, -1, {1, 1, 2, 2}},
        {"shrink past the centre", {0, 0, 2, 6}, -2, {1, 2, 0, 2}},
    };
    // "shrink past the centre" takes 4 off each dimension: height 6 becomes 2, but width 2 would
    // become -2, so it collapses to 0 at the centre, x = 1.
    for (const auto& c : cases) ExpectRectEq(Expand(c.rect, c.amount), c.expected, c.name);
    ExpectRectEq(Expand(Rect{0, 0, 2, 2}, Vector2{1, 0.5f}), Rect{-1, -0.5f, 4, 3}, "per axis");
}

TEST(GeometryRect, FromPointsIsTheBoundingBox) {
    ExpectRectEq(FromPoints({}), Rect{}, "empty");
    ExpectRectEq(FromPoints({{2, 3}}), Rect{2, 3, 0, 0}, "one point");
    ExpectRectEq(FromPoints({{1, 5}, {-2, 0}, {4, 2}, {0, -1}}), Rect{-2, -1, 6, 6}, "several");
}

TEST(GeometryRect, IntersectsAndIntersection) {
    struct Case {
        const char* name;
        Rect a, b;
        // Empty when the rectangles are apart. Touching counts as intersecting and gives a zero
        // width, height or both.
        std::optional<Rect> expected;
    } cases[] = {
        {"overlap", {0, 0, 2, 2}, {1, 1, 2, 2}, Rect{1, 1, 1, 1}},
        {"nested", {0, 0, 10, 10}, {2, 3, 1, 1}, Rect{2, 3, 1, 1}},
        {"touching edge", {0, 0, 1, 1}, {1, 0, 1, 1}, Rect{1, 0, 0, 1}},
        {"touching corner", {0, 0, 1, 1}, {1, 1, 1, 1}, Rect{1, 1, 0, 0}},
        {"apart in x", {0, 0, 1, 1}, {1.5f, 0, 1, 1}, std::nullopt},
        {"apart in y", {0, 0, 1, 1}, {0, -3, 1, 1}, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Intersects(c.a, c.b), c.expected.has_value()) << c.name;
        EXPECT_EQ(Intersects(c.b, c.a), c.expected.has_value()) << c.name;
        auto r = Intersection(c.a, c.b);
        // Fatal because *c.expected is read next, which is undefined on an empty optional.
        ASSERT_EQ(r.has_value(), c.expected.has_value()) << c.name;
        if (r) ExpectRectEq(*r, *c.expected, c.name);
    }
}

TEST(GeometryRect, ClampPointToTheNearestPointInside) {
    Rect r{0, 0, 4, 2};
    struct Case {
        const char* name;
        Vector2 p, expected;
    } cases[] = {
        {"inside", {1, 1}, {1, 1}}, {"left", {-3, 1}, {0, 1}},         {"above right", {9, 9}, {4, 2}},
        {"below", {2, -5}, {2, 0}}, {"on the corner", {4, 2}, {4, 2}},
    };
    // Each axis is clamped on its own, so (9, 9) ends at the corner (4, 2).
    for (const auto& c : cases) {
        Vector2 got = ClampPoint(r, c.p);
        EXPECT_FLOAT_EQ(got.x, c.expected.x) << c.name;
        EXPECT_FLOAT_EQ(got.y, c.expected.y) << c.name;
    }
}

}  // namespace
}  // namespace engine
