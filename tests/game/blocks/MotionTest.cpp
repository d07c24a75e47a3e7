/*
 * Checks how blocks move, spin and orbit, and how a block's force field is set up and follows it.
 * Blocks are built from JSON settings, stay still until Collide is called, and are then stepped at
 * 60 frames a second, so expected positions are simply speed times seconds. The effector tests
 * read the field through the block's effector2D: it starts as a hidden child and is handed to the
 * level on the first collision. Small tolerances absorb the error of moving in steps.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PointEffector2D.h"
#include "engine/render/ParticleSystem.h"
#include "game/Game/EffectorController.h"
#include "game/Game/PivotRotator.h"
#include "tests/game/blocks/BlockTestLevels.h"

using namespace Sparkwell::Game;
using engine::Vector2;
using engine::Vector3;
using playtest::Box;

namespace {
// The two fixtures add nothing to BlockSession. They only put the motion and effector tests into
// separate suites.
class MotionSession : public BlockSession {};
class EffectorSession : public BlockSession {};

// Degrees anticlockwise from the positive x axis, between -180 and 180. Because the result jumps
// at that limit, compare it through DeltaAngle and not by plain subtraction.
float Angle(Vector2 v) { return std::atan2(v.y, v.x) * engine::Mathf::Rad2Deg; }
}  // namespace

TEST_F(MotionSession, MotionWaitsForTheFirstCollideThenMovesSpinsAndOrbits) {
    auto blocks = Build({
        Box(0, 0, 3, 1, {{"useMove", true}, {"direction", {{"x", 2}, {"y", 0}}}}),
        Box(10, 0, 3, 1, {{"useRotation", true}, {"rotateSpeed", -30}}),
        Box(20, 0, 1.5f, 1.5f,
            {{"usePivotRotation", true}, {"pivotRotateSpeed", 45}, {"pivotPos", {{"x", 0}, {"y", -2}}}}),
    });
    ASSERT_EQ(blocks.size(), 3u);
    BlockController *mover = blocks[0], *spinner = blocks[1], *orbiter = blocks[2];
    // Two seconds without a collision must leave all three blocks exactly where they were built,
    // hence the exact comparisons.
    session->Step(120);
    EXPECT_EQ(mover->transform()->position(), Vector3(0, 0, 0));
    EXPECT_EQ(spinner->transform()->rotation(), 0);
    EXPECT_EQ(orbiter->transform()->position(), Vector3(20, 0, 0));

    // Taken before the motion starts, so that later positions are measured against the original
    // pivot. The offset (0, -2) from a block at (20, 0) puts it at (20, -2).
    const Vector3 pivot = orbiter->pivotRotator->pivot->position();
    EXPECT_NEAR(pivot.y, -2, 1e-5f);
    for (auto* b : blocks) b->Collide(true);
    for (int second = 1; second <= 3; ++second) {
        session->Step(60);
        EXPECT_NEAR(mover->transform()->position().x, 2.0f * second, 0.05f);
        EXPECT_NEAR(spinner->transform()->rotation(), -30.0f * second, 0.5f);  // negative: clockwise
        // The orbiter turns about the pivot, which stays where it was.
        Vector2 arm = orbiter->transform()->position() - pivot;
        // The arm must keep its length of 2, or the block would be spiralling in or out while its
        // angle could still look right.
        EXPECT_NEAR(arm.magnitude(), 2, 1e-3f);
        EXPECT_NEAR(Vector2::Distance(orbiter->pivotRotator->pivot->position(), pivot), 0, 1e-3f);
        // The block starts straight above the pivot, at 90 degrees, and gains 45 a second: 135,
        // 180, then 225. Angle reports that last one as -135, and DeltaAngle treats the two as
        // equal.
        EXPECT_NEAR(engine::Mathf::DeltaAngle(Angle(arm), 90 + 45.0f * second), 0, 0.5f);
    }
}

TEST_F(MotionSession, LocalDirectionFollowsTheTurningBlockAlongACurve) {
    auto* b = One(Box(0, 0, 2, 1,
                      {{"useMove", true},
                       {"localDirection", true},
                       {"direction", {{"x", 2}, {"y", 0}}},
                       {"useRotation", true},
                       {"rotateSpeed", 90}}));
    ASSERT_TRUE(b);
    b->Collide(true);
    session->Step(60);
    Vector3 p = b->transform()->position();
    // A quarter turn in a second along a 2-unit path: a quarter circle of radius 4 / pi.
    EXPECT_NEAR(p.x, 4 / engine::Mathf::PI, 0.08f);
    // The circle's centre lies one radius above the start, so after a quarter turn x and y both
    // equal the radius, about 1.27. Without localDirection the block would end at (2, 0).
    EXPECT_NEAR(p.y, 4 / engine::Mathf::PI, 0.08f);
}

TEST_F(EffectorSession, FieldIsNamedAndDrawnByTheSignOfItsPower) {
    struct Case {
        float power;
        const char* name;
        bool attract;
        Sparkwell::Data::ArrowType arrow;
    };
    // Zero power is the edge case: the field is named and drawn as a deflector, yet the block
    // keeps the Attract arrow. Only a positive power gives Repel.
    const Case cases[] = {{-5, "Attractor", true, Sparkwell::Data::ArrowType::Attract},
                          {0, "Deflector", false, Sparkwell::Data::ArrowType::Attract},
                          {3, "Deflector", false, Sparkwell::Data::ArrowType::Repel}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.power);
        auto* b =
            One(Box(0, 0, 2, 1, {{"useEffector", true}, {"effectorRadius", 3}, {"effectorPower", c.power}}));
        ASSERT_TRUE(b && b->effector2D);
        EffectorController* e = b->effector2D.get();
        EXPECT_EQ(e->gameObject()->name, c.name);
        EXPECT_EQ(e->attractParticles->gameObject()->activeSelf(), c.attract);
        EXPECT_EQ(e->deflectParticles->gameObject()->activeSelf(), !c.attract);
        // The one radius setting has to reach the particle size, the emitter shape and the
        // collider, so that the drawn field matches the area where the force acts.
        EXPECT_FLOAT_EQ(e->attractParticles->main.startSize.max, 3);
        EXPECT_FLOAT_EQ(e->attractParticles->shape.radius, 3);
        EXPECT_EQ(e->attractParticles->main.startColor.color(), b->color);
        EXPECT_FLOAT_EQ(e->col->radius(), 3);
        EXPECT_FLOAT_EQ(e->effector->forceMagnitude(), c.power);
        EXPECT_FLOAT_EQ(e->effector->drag(), 5);  // the template's damper
        EXPECT_EQ(b->arrowType, c.arrow);
    }
}

TEST_F(EffectorSession, FieldAppearsOnTheFirstCollideUnderTheLevelAndKeepsToTheBlock) {
    auto* b = One(Box(0, 0, 2, 1,
                      {{"useEffector", true},
                       {"effectorRadius", 2},
                       {"effectorPower", -4},
                       {"useMove", true},
                       {"direction", {{"x", 0}, {"y", 3}}}}));
    ASSERT_TRUE(b && b->effector2D);
    EffectorController* e = b->effector2D.get();
    session->Step(10);
    EXPECT_FALSE(e->gameObject()->activeSelf());
    EXPECT_EQ(e->transform()->parent(), b->transform());

    // Passing false is enough to start the field, so it does not depend on the argument being
    // true.
    b->Collide(false);
    EXPECT_TRUE(e->gameObject()->activeSelf());
    // Once under the level, the field no longer inherits the block's movement. The position check
    // after 60 frames therefore proves that it is actively kept on the block.
    EXPECT_EQ(e->transform()->parent(), level()->transform());
    // The field's collider surrounds the block's own, so this pair has to be ignored.
    EXPECT_TRUE(engine::Physics2D::GetIgnoreCollision(e->col.get(), b->col.get()));
    session->Step(60);
    EXPECT_NEAR(b->transform()->position().y, 3, 0.1f);
    EXPECT_EQ(Vector2(e->transform()->position()), Vector2(b->transform()->position()));
}
