/*
 * Tests how Rigidbody2D and Collider2D drive Box2D: the path of a jump, which body owns a
 * collider, scaling, mass and forces, deactivation, refused values and contacts across type
 * changes. Each test builds its own App and objects, advances the simulation in fixed steps of
 * 0.02 s, then compares transforms, velocities, queries or logged messages with values worked out
 * by hand. Several tests turn gravity off so that only the motion they cause themselves is left.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics2D.h"
#include "tests/engine/physics/PhysicsTestScene.h"

namespace engine {
namespace {

using namespace physics_test;

// Positions after each fixed step, taken once the step is done.
class Tracker : public Behaviour {
public:
    // Entry i holds the position after step i + 1. The launch position is not stored, because the
    // coroutine waits before it first records.
    std::vector<Vector2> after;
    Routine Track() {
        for (;;) {
            co_await WaitForFixedUpdate{};
            after.push_back(GetComponent<Rigidbody2D>()->position());
        }
    }
};

TEST(PhysicsBody, PlayerSizedJumpFollowsBox2DsDiscreteArc) {
    App app;
    GameObject* player = Circle("player", {0, 0}, 0.5f);
    Rigidbody2D* rb = AddBody(player);
    rb->SetGravityScale(3.75f);
    rb->SetVelocity({7.2f, 18});
    auto* tracker = player->AddComponent<Tracker>();
    tracker->StartCoroutine(tracker->Track());
    app.RunFrames(70);  // 58 steps of 0.02 s
    const auto& p = tracker->after;
    ASSERT_GE(p.size(), 50u);

    // Semi-implicit Euler: v(n) = v0 + n g dt, y(n) = dt (v0 n + g dt n (n + 1) / 2).
    const double g = -9.81 * 3.75, dt = 0.02;
    // The velocity is updated before the position, which gives n (n + 1) / 2 where the exact
    // parabola has n squared / 2. After the first step y is 0.02 * (18 - 36.7875 * 0.02), about
    // 0.345.
    for (size_t i = 0; i < 50; ++i) {
        double n = static_cast<double>(i + 1);
        EXPECT_NEAR(p[i].y, dt * (18 * n + g * dt * n * (n + 1) / 2), 1e-3) << "after step " << n;
        EXPECT_NEAR(p[i].x, 7.2 * dt * n, 1e-3);
    }
    size_t apex = 0;
    for (size_t i = 1; i < p.size(); ++i)
        if (p[i].y > p[apex].y) apex = i;
    size_t back = apex;
    while (back < p.size() && p[back].y > 0) ++back;
    // Fatal because p[back] is read below, and `back` equals p.size() if the body never came down
    // again.
    ASSERT_LT(back, p.size());
    float apexTime = 0.02f * (apex + 1), backTime = 0.02f * (back + 1);
    EXPECT_NEAR(p[apex].y, 4.23f, 0.03f);
    EXPECT_NEAR(apexTime, 0.46f, 0.02f + 1e-5f);
    EXPECT_NEAR(backTime, 0.94f, 0.02f + 1e-5f);
    EXPECT_NEAR(p[back].x, 6.9f, 0.15f);
    // What Box2D gives exactly: the apex after 24 steps, below the launch height after 48.
    EXPECT_EQ(apex + 1, 24u);
    EXPECT_EQ(back + 1, 48u);
}

TEST(PhysicsBody, CollidersBelongToTheNearestEnabledBodyAbove) {
    App app;
    GameObject* root = GameObject::Create("root");
    GameObject* child = Box("child", {1, 0}, {1, 1}, root->transform());
    auto* col = child->GetComponent<Collider2D>();
    EXPECT_EQ(col->attachedRigidbody(), nullptr);
    Steps(app, 5);
    EXPECT_EQ(Physics2D::OverlapPoint({1, 0}), col) << "static while no body carries it";

    Rigidbody2D* rb = AddBody(root);
    // Ownership changes as soon as the body is added, with no step in between.
    EXPECT_EQ(col->attachedRigidbody(), rb);
    EXPECT_EQ(rb->GetAttachedColliders(), std::vector<Collider2D*>{col});
    // A body further down carries its own subtree.
    GameObject* grandchild = Box("grandchild", {0, 2}, {1, 1}, child->transform());
    Rigidbody2D* inner = AddBody(grandchild, RigidbodyType2D::Kinematic);
    EXPECT_EQ(grandchild->GetComponent<Collider2D>()->attachedRigidbody(), inner);
    // The grandchild answers to its own body, so the root still carries only `col`.
    EXPECT_EQ(rb->GetAttachedColliders().size(), 1u);

    Steps(app, 10);
    Vector2 fallen = child->transform()->position();
    // Ten steps of normal gravity drop the body by about 0.22, well past this limit.
    EXPECT_LT(fallen.y, -0.1f) << "the child collider falls with the root's body";
    EXPECT_EQ(Physics2D::OverlapPoint(fallen), col);

    rb->SetEnabled(false);
    EXPECT_EQ(col->attachedRigidbody(), nullptr);
    Steps(app, 10);
    EXPECT_EQ(Vector2(child->transform()->position()), fallen) << "static again";
    EXPECT_EQ(Physics2D::OverlapPoint(fallen), col);
}

TEST(PhysicsBody, ShapesFollowTheWorldScale) {
    App app;
    GameObject* parent = GameObject::Create("parent");
    parent->transform()->SetLocalScale({2, 3, 1});
    GameObject* box = Box("box", {0, 0}, {1, 1}, parent->transform());
    box->transform()->SetLocalPosition({1, 0, 0});
    // The parent's scale applies to the offset as well as the size: the centre lands at (2, 0) and
    // the box is 2 x 3, spanning x 1 to 3 and y -1.5 to 1.5.
    Rect b = box->GetComponent<Collider2D>()->bounds();
    EXPECT_FLOAT_EQ(b.x, 1);
    EXPECT_FLOAT_EQ(b.y, -1.5f);
    EXPECT_FLOAT_EQ(b.width, 2);
    EXPECT_FLOAT_EQ(b.height, 3);
    EXPECT_NEAR(Physics2D::Raycast({10, 0}, {-1, 0}).point.x, 3.0f, 1e-4f);
    EXPECT_NEAR(Physics2D::Raycast({2, 10}, {0, -1}).point.y, 1.5f, 1e-4f);

    GameObject* ball = Circle("ball", {20, 0}, 0.5f);
    ball->transform()->SetLocalScale({2, 0.5f, 1});
    EXPECT_NEAR(Physics2D::Raycast({30, 0}, {-1, 0}).point.x, 21.0f, 1e-4f)
        << "the larger axis scales a circle";

    // A scale changed by code reaches the world before the next query or step.
    parent->transform()->SetLocalScale({1, 1, 1});
    EXPECT_NEAR(Physics2D::Raycast({10, 0}, {-1, 0}).point.x, 1.5f, 1e-4f);
    AddBody(parent, RigidbodyType2D::Kinematic);
    box->transform()->SetLocalScale({4, 1, 1});
    Steps(app, 1);
    // The centre is at x = 1 and the box is now 4 wide, so its right side is at 3.
    EXPECT_NEAR(Physics2D::Raycast({10, 0}, {-1, 0}).point.x, 3.0f, 1e-4f) << "also for a body's child";
}

TEST(PhysicsBody, MassScalesForcesAndImpulsesWhateverTheShapeSize) {
    App app;
    Physics2D::SetGravity({0, 0});
    Rigidbody2D* small = AddBody(Box("small", {0, 0}, {1, 1}));
    Rigidbody2D* big = AddBody(Box("big", {10, 0}, {3, 3}));
    for (Rigidbody2D* rb : {small, big}) {
        rb->SetMass(2);
        rb->AddForce({1, 0}, ForceMode2D::Impulse);
        // An impulse changes the velocity at once by impulse / mass, 1 / 2. The plain force added
        // next waits for the step and adds 10 / 2 * 0.02 = 0.1.
        EXPECT_FLOAT_EQ(rb->velocity().x, 0.5f);
        rb->AddForce({10, 0});
    }
    Steps(app, 1);
    EXPECT_FLOAT_EQ(small->velocity().x, 0.5f + 10 / 2.0f * 0.02f);
    EXPECT_FLOAT_EQ(big->velocity().x, small->velocity().x);

    Rigidbody2D* kin = AddBody(Box("kin", {20, 0}, {1, 1}), RigidbodyType2D::Kinematic);
    kin->AddForce({100, 0});
    big->SetFreezeRotation(true);
    big->AddTorque(50);
    big->AddForce({10, 0});
    Steps(app, 1);
    EXPECT_EQ(kin->velocity(), Vector2(0, 0));
    EXPECT_EQ(big->angularVelocity(), 0.0f);
    // One more step adds another 0.1 to the earlier 0.6. A force left over from the first step
    // would have given 0.8.
    EXPECT_FLOAT_EQ(big->velocity().x, 0.7f) << "freezing rotation keeps the mass";

    LogCapture log;
    small->SetMass(0);
    small->SetVelocity({std::nanf(""), 0});
    // Refused values leave the old ones in place, and each refused setter logs one message.
    EXPECT_FLOAT_EQ(small->mass(), 2.0f);
    EXPECT_FLOAT_EQ(small->velocity().x, 0.6f);
    EXPECT_EQ(log.Count("Rigidbody2D."), 2);
}

TEST(PhysicsBody, DeactivatedObjectsLeaveTheWorldAndComeBackAsTheyWere) {
    App app;
    Physics2D::SetGravity({0, 0});
    GameObject* root = Box("root", {0, 0}, {1, 1});
    Box("part", {2, 0}, {1, 1}, root->transform());
    Rigidbody2D* rb = AddBody(root);
    rb->SetVelocity({1, 0});
    Steps(app, 10);
    Vector2 at = rb->position();
    root->SetActive(false);
    EXPECT_EQ(Physics2D::OverlapPoint(at), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint(at + Vector2{2, 0}), nullptr);
    // Steps taken while the object is inactive must not move it, so afterwards it resumes from
    // `at` with its old velocity.
    Steps(app, 10);
    root->SetActive(true);
    EXPECT_EQ(rb->position(), at);
    EXPECT_EQ(rb->velocity(), Vector2(1, 0));
    EXPECT_NE(Physics2D::OverlapPoint(at + Vector2{2, 0}), nullptr);
    Steps(app, 10);
    EXPECT_NEAR(rb->position().x, at.x + 0.2f, 1e-4f);
}

TEST(PhysicsBody, NonFinitePosesAreRefusedNotHandedToBox2D) {
    App app;
    Physics2D::SetGravity({0, 0});
    const float nan = std::nanf("");
    // Created before the objects so that it also sees the error for "born".
    LogCapture log;
    GameObject* born = Circle("born", {nan, 0}, 0.5f);  // Box2D asserts on a body made there
    AddBody(born);
    GameObject* moved = Circle("moved", {3, 0}, 0.5f);
    Rigidbody2D* rb = AddBody(moved);
    Steps(app, 2);
    Vector2 before = rb->position();
    moved->transform()->SetRotation(std::numeric_limits<float>::infinity());
    Steps(app, 2);
    EXPECT_TRUE(std::isfinite(before.y));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'born' has a non-finite position"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'moved' has a non-finite position"));
    // Replaces position and rotation together, so the infinite rotation is gone before the next
    // step. With gravity off, the body stays exactly where it was put.
    moved->transform()->SetPositionAndRotation({3, 5, 0}, 0);
    Steps(app, 1);
    EXPECT_EQ(rb->position(), Vector2(3, 5)) << "a good pose is taken again";
}

TEST(PhysicsBody, TypeAndSimulationChangesKeepAContactWithoutAGap) {
    App app;
    GameObject* ground = Box("ground", {0, 0}, {10, 1});
    GameObject* ball = Circle("ball", {0, 1}, 0.5f);
    Rigidbody2D* rb = AddBody(ball);
    auto* log = ground->AddComponent<Recorder>();
    Steps(app, 5);
    // The ball's lowest point starts at 0.5, the top of the ground, so contact begins without a
    // fall.
    ASSERT_EQ(log->Count("Enter"), 1);
    rb->SetUseFullKinematicContacts(true);
    rb->SetBodyType(RigidbodyType2D::Kinematic);  // Box2D drops the contact; the overlap pass keeps it
    Steps(app, 3);
    rb->SetBodyType(RigidbodyType2D::Dynamic);
    Steps(app, 3);
    EXPECT_EQ(log->Count("Enter"), 1);
    EXPECT_EQ(log->Count("Exit"), 0);
    // There are 11 steps in total: the first gives Enter and the other 10 give one Stay each. A
    // gap at either type change would show up as an extra Enter, an Exit or a missing Stay.
    EXPECT_EQ(log->Count("Stay"), 10);
}

}  // namespace
}  // namespace engine
