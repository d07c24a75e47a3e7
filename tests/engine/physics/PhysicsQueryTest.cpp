/*
 * Checks what rays, points and circles find in the world, which filters apply to them, and how bad
 * or extreme input is answered. The tests place colliders at round coordinates, so that distances
 * can be worked out by hand, and compare colliders by object name. Several queries need no step at
 * all: they see a collider as soon as it has been created or changed. Layer names, masks and the
 * collision matrix are tested here too, because queries and contacts both depend on them. The
 * later tests go to the limits of float, where the demand is a plain miss or a warning in place of
 * an abort.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "tests/engine/physics/PhysicsTestScene.h"

namespace engine {
namespace {

using namespace physics_test;

// Sorts the names so that results compare as sets, whatever order a query returns them in. Entries
// must not be null.
std::vector<std::string> Names(const std::vector<Collider2D*>& cs) {
    std::vector<std::string> out;
    for (auto* c : cs) out.push_back(c->gameObject()->name);
    std::sort(out.begin(), out.end());
    return out;
}

TEST(PhysicsQueries, ConcaveLShapeCollidesAlongItsRealOutline) {
    App app;
    GameObject* l = GameObject::Create("L");
    auto* poly = l->AddComponent<PolygonCollider2D>();
    poly->SetPoints({{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 4}, {0, 4}});
    // Box2D polygons are convex, so an outline with an inward corner needs at least two pieces.
    ASSERT_GE(poly->shapeCount(), 2);

    // A ray into the notch passes through it to the inner walls.
    RaycastHit2D across = Physics2D::Raycast({6, 2.5f}, {-1, 0});
    // At y = 2.5 the first wall is the inner one at x = 1, 5 units from the start. A convex hull
    // of the outline would have stopped the ray at x = 2.5 already.
    ASSERT_TRUE(across);
    EXPECT_NEAR(across.point.x, 1.0f, 1e-4f);
    EXPECT_NEAR(across.distance, 5.0f, 1e-4f);
    EXPECT_NEAR(across.normal.x, 1.0f, 1e-5f);
    RaycastHit2D down = Physics2D::Raycast({3, 6}, {0, -1});
    ASSERT_TRUE(down);
    EXPECT_NEAR(down.point.y, 1.0f, 1e-4f);
    EXPECT_EQ(Physics2D::OverlapPoint({3, 3}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({0.5f, 3}), poly);
    EXPECT_EQ(Physics2D::OverlapPoint({3, 0.5f}), poly);
    EXPECT_FALSE(poly->OverlapPoint({2.5f, 2.5f}));

    // A ball dropped into the notch lands on the lower arm.
    GameObject* ball = Circle("ball", {2.5f, 5}, 0.5f);
    AddBody(ball);
    Steps(app, 120);
    // The ball spans x from 2 to 3, clear of the inner wall, and rests at 1 + 0.5. On a hull it
    // would have met a slope and slid sideways.
    EXPECT_NEAR(ball->transform()->position().y, 1.5f, 0.02f);
    EXPECT_NEAR(ball->transform()->position().x, 2.5f, 0.02f);
}

TEST(PhysicsQueries, MasksTriggersAndDisabledCollidersFilterEveryQuery) {
    App app;
    const int block = LayerMask::NameToLayer("Block");
    // Six boxes share one place, so a difference between results can come from the filters alone.
    // The last two must not show up in any case.
    Box("plain", {0, 0}, {2, 2});
    Box("block", {0, 0}, {2, 2})->layer = block;
    Box("trigger", {0, 0}, {2, 2})->GetComponent<Collider2D>()->SetIsTrigger(true);
    Box("ignored", {0, 0}, {2, 2})->layer = Physics2D::kIgnoreRaycastLayer;
    Box("disabled", {0, 0}, {2, 2})->GetComponent<Collider2D>()->SetEnabled(false);
    Box("inactive", {0, 0}, {2, 2})->SetActive(false);

    // Expected names are in alphabetical order to match Names. In the "Block" case triggers are
    // allowed, yet the trigger box stays out because its layer is not in the mask.
    struct Case {
        int mask;
        bool triggers;
        std::vector<std::string> expect;
    } cases[] = {
        {Physics2D::kDefaultRaycastLayers, false, {"block", "plain"}},
        {Physics2D::kDefaultRaycastLayers, true, {"block", "plain", "trigger"}},
        {Physics2D::kAllLayers, false, {"block", "ignored", "plain"}},
        {LayerMask::GetMask({"Block"}), true, {"block"}},
        {0, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("mask " + std::to_string(c.mask) + (c.triggers ? " with triggers" : ""));
        Physics2D::SetQueriesHitTriggers(c.triggers);
        EXPECT_EQ(Names(Physics2D::OverlapPointAll({0.5f, 0.5f}, c.mask)), c.expect);
        // The boxes end at x = 1, which is 2 units from the circle's centre and within its radius
        // of 2.5.
        EXPECT_EQ(Names(Physics2D::OverlapCircleAll({3, 0}, 2.5f, c.mask)), c.expect);
        std::vector<Collider2D*> hit;
        for (auto& h : Physics2D::RaycastAll({-5, 0}, {1, 0}, 10, c.mask)) hit.push_back(h.collider);
        EXPECT_EQ(Names(hit), c.expect);
        // The single answer is the earliest created (lowest instance id) of them.
        std::string first;
        // The candidates are listed in creation order, so the first one that the case expects is
        // the one a single query has to return.
        for (const char* name : {"plain", "block", "trigger", "ignored"})
            if (first.empty() && std::find(c.expect.begin(), c.expect.end(), name) != c.expect.end())
                first = name;
        Collider2D* one = Physics2D::OverlapPoint({0.5f, 0.5f}, c.mask);
        EXPECT_EQ(one ? one->gameObject()->name : "", first);
    }
}

TEST(PhysicsQueries, RaycastAllListsEachColliderOnceNearestFirst) {
    App app;
    Box("far", {8, 0}, {1, 1});
    Box("near", {3, 0}, {1, 1});
    GameObject* l = GameObject::Create("L");
    l->transform()->SetPosition({5, -2, 0});
    l->AddComponent<PolygonCollider2D>()->SetPoints({{0, 0}, {1, 0}, {1, 3}, {0.5f, 3}, {0.5f, 1}, {0, 1}});
    // At this height the ray crosses just the L's upright part, local x from 0.5 to 1, so it
    // enters at 5 + 0.5 = 5.5. The L consists of several convex pieces and must still give one
    // hit.
    auto hits = Physics2D::RaycastAll({0, 0.5f}, {1, 0}, 20);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].collider->gameObject()->name, "near");
    EXPECT_EQ(hits[1].collider->gameObject()->name, "L");
    EXPECT_EQ(hits[2].collider->gameObject()->name, "far");
    EXPECT_NEAR(hits[1].distance, 5.5f, 1e-4f);
    // The fraction is the distance over the ray's full length: the far box begins at 7.5 on a ray
    // of 20.
    EXPECT_NEAR(hits[2].fraction, 7.5f / 20, 1e-5f);
    EXPECT_FALSE(Physics2D::Raycast({0, 0.5f}, {1, 0}, 2.4f)) << "short of the first box";
}

TEST(PhysicsQueries, BadArgumentsLogAnErrorAndFindNothing) {
    App app;
    Box("box", {0, 0}, {2, 2});
    const float nan = std::nanf("");
    LogCapture log;
    EXPECT_FALSE(Physics2D::Raycast({nan, 0}, {1, 0}));
    EXPECT_FALSE(Physics2D::Raycast({-5, 0}, {0, 0}));
    EXPECT_FALSE(Physics2D::Raycast({-5, 0}, {1, 0}, -1));
    EXPECT_TRUE(Physics2D::RaycastAll({-5, 0}, {1, 0}, nan).empty());
    EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, -1), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({0, nan}), nullptr);
    Physics2D::IgnoreCollision(nullptr, nullptr);
    Physics2D::IgnoreLayerCollision(0, 40);
    // Six queries and two ignore calls, with one line for each. The valid cast below comes after
    // the count so that it cannot disturb it.
    EXPECT_EQ(static_cast<int>(log.lines().size()), 8);
    for (auto& line : log.lines()) EXPECT_EQ(line.level, LogLevel::Error) << line.text;
    EXPECT_TRUE(Physics2D::Raycast({-5, 0}, {1, 0})) << "an infinite cast still works";
}

TEST(PhysicsLayers, NamesMasksAndTheCollisionMatrix) {
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
    for (const char* name : {"TransparentFX", "Water", "UI", "Player", "Block", "Wall", "Spike", "SolidLit",
                             "CameraFocus", "Trigger", "Collectible"}) {
        int layer = LayerMask::NameToLayer(name);
        EXPECT_GE(layer, 0) << name;
        EXPECT_EQ(LayerMask::LayerToName(layer), name);
    }
    EXPECT_EQ(LayerMask::NameToLayer("Nope"), -1);
    EXPECT_EQ(LayerMask::LayerToName(99), "");
    {
        // The unknown name must be left out of the mask with a warning; turning its -1 into a
        // shift would be undefined.
        LogCapture log;
        EXPECT_EQ(LayerMask::GetMask({"Block", "Nope", "Wall"}),
                  (1 << LayerMask::NameToLayer("Block")) | (1 << LayerMask::NameToLayer("Wall")));
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "Nope"));
    }

    App app;
    const int player = LayerMask::NameToLayer("Player"), block = LayerMask::NameToLayer("Block"),
              lit = LayerMask::NameToLayer("SolidLit");
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(player, block));
    Physics2D::IgnoreLayerCollision(player, lit);
    // Read with the layers swapped, since the matrix has to be symmetric.
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(lit, player));
    GameObject* ground = Box("ground", {0, 0}, {10, 1});
    ground->layer = block;
    GameObject* ball = Circle("ball", {0, 1.0f}, 0.5f);
    ball->layer = player;
    AddBody(ball);
    Steps(app, 30);
    EXPECT_NEAR(ball->transform()->position().y, 1.0f, 0.02f);
    ground->layer = lit;  // a block lighting up
    // The ball has rested for 0.6 s and may be asleep, yet the plain assignment to layer has to
    // drop the old contact. Another 0.6 s of falling covers about 1.8 units, from 1 to below 0.
    Steps(app, 30);
    EXPECT_LT(ball->transform()->position().y, 0.0f) << "the new layer's row applies";
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

using namespace physics_test;

// Far from the origin the float grid is coarser than a short ray: its end rounds onto its start, or one
// grid step squares past the float range. Such rays hit only what holds their origin, and never abort.
TEST(PhysicsQueries, RaysShorterThanTheFloatGridHitWhatHoldsTheirOrigin) {
    App app;
    // Floats near 1e7 are 1 apart, so a ray of 0.1 ends where it starts. Near 1e30 they are about
    // 7.6e22 apart, and the square of that exceeds the largest float, about 3.4e38.
    Box("far", {0, -1e7f}, {64, 64});
    struct Case {
        Vector2 origin, direction;
        float distance;
        const char* holder;  // the collider holding the origin, or null
    } cases[] = {
        {{0, -1e7f}, {0, -1}, 0.1f, "far"},
        {{0, -1e7f}, {0, 1}, 0.1f, "far"},
        {{20, -1e7f - 8}, {1, 0}, 0.2f, "far"},
        {{0, 3e38f}, {0, -1}, 100.0f, nullptr},
        {{-3.4e38f, 3.4e38f}, {1, -1}, 1e4f, nullptr},
        {{0, 1e30f}, {0, -1}, 1e4f, nullptr},
    };
    for (const auto& c : cases) {
        RaycastHit2D hit = Physics2D::Raycast(c.origin, c.direction, c.distance);
        auto all = Physics2D::RaycastAll(c.origin, c.direction, c.distance);
        if (c.holder) {
            ASSERT_TRUE(hit) << c.origin.y;
            EXPECT_EQ(hit.collider->gameObject()->name, c.holder);
            // Exactly zero, because the origin itself lies inside the box.
            EXPECT_EQ(hit.distance, 0.0f);
            EXPECT_EQ(all.size(), 1u);
        } else {
            EXPECT_FALSE(hit) << c.origin.y;
            EXPECT_TRUE(all.empty());
        }
    }
    // Circles and points anywhere, of any finite size, answer without asserting.
    auto name = [](Collider2D* c) { return c ? c->gameObject()->name : std::string("none"); };
    EXPECT_EQ(name(Physics2D::OverlapCircle({0, -1e7f}, 3e38f)), "far");
    EXPECT_EQ(name(Physics2D::OverlapCircle({3e38f, 3e38f}, 1e38f)), "none");
    EXPECT_EQ(name(Physics2D::OverlapCircle({-3.4e38f, 0}, 0)), "none");
    EXPECT_EQ(name(Physics2D::OverlapPoint({3e38f, -3e38f})), "none");
    EXPECT_EQ(name(Physics2D::OverlapPoint({0, -1e7f})), "far");
    EXPECT_EQ(name(Physics2D::OverlapCircle({0, -1e7f + 40}, 1e-30f)), "none");
    // The box's top is at 32 above its centre and the query point at 40, so a radius of 9 bridges
    // the gap of 8 while the tiny one above does not.
    EXPECT_EQ(name(Physics2D::OverlapCircle({0, -1e7f + 40}, 9)), "far");
    // A ray long enough for the grid there still finds the box from outside it.
    RaycastHit2D from = Physics2D::Raycast({0, -1e7f + 100}, {0, -1}, 100);
    ASSERT_TRUE(from);
    // From 100 above the centre down to the top at 32 leaves 68; the tolerance equals one grid
    // step at this height.
    EXPECT_NEAR(from.distance, 68, 1.0f);
}

// Double precision sees these as ordinary polygons; in Box2D's float their edges, area or inertia are
// infinite. They give no fixture and say why, on static and dynamic bodies alike.
TEST(PhysicsQueries, PolygonsPastTheFloatRangeGiveNoFixture) {
    App app;
    const std::vector<std::vector<Vector2>> shapes = {
        {{-2e38f, -2e38f}, {2e38f, -2e38f}, {0, 2e38f}},     // edges overflow
        {{0, 0}, {1e10f, 0}, {1e10f, 1e10f}, {0, 1e10f}},    // inertia overflows
        {{-1e20f, 0}, {1e20f, 0}, {1e20f, 1}, {-1e20f, 1}},  // squared span overflows
    };
    for (RigidbodyType2D type : {RigidbodyType2D::Static, RigidbodyType2D::Dynamic}) {
        for (size_t i = 0; i < shapes.size(); ++i) {
            GameObject* go = GameObject::Create("huge");
            // For the static case the object simply gets no Rigidbody2D.
            if (type == RigidbodyType2D::Dynamic) AddBody(go, type);
            auto* poly = go->AddComponent<PolygonCollider2D>();
            // A fresh capture for each shape, so an earlier shape's warning cannot satisfy the
            // check.
            LogCapture log;
            poly->SetPoints(shapes[i]);
            Steps(app, 2);
            EXPECT_EQ(poly->shapeCount(), 0) << i;
            EXPECT_TRUE(log.Contains(LogLevel::Warning, "gives no valid convex piece")) << i;
        }
    }
    // Large but inside the range still works.
    GameObject* big = GameObject::Create("big");
    AddBody(big);
    auto* poly = big->AddComponent<PolygonCollider2D>();
    // Inertia grows with the fourth power of the side: 1e4 gives the order of 1e16, while the 1e10
    // square above gives 1e40.
    poly->SetPoints({{0, 0}, {1e4f, 0}, {1e4f, 1e4f}, {0, 1e4f}});
    Steps(app, 2);
    EXPECT_GE(poly->shapeCount(), 1);
}

}  // namespace
}  // namespace engine
