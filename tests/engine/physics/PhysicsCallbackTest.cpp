/*
 * Drops small bodies onto static boxes and checks which collision callbacks arrive, in which step,
 * and what becomes of the run when a callback changes the world during the dispatch. A test builds
 * its objects first, attaches Recorder components or an OnEnter reaction, advances the simulation
 * with Steps, and then reads the recorded events. Each receiver hears a contact from its own side,
 * so normals and relative velocities flip sign between two logs of the same pair. Reactions run in
 * the middle of a step, so they may end objects or pairs that later receivers would still have
 * heard about.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Physics2D.h"
#include "tests/engine/physics/PhysicsTestScene.h"

namespace engine {
namespace {

using namespace physics_test;

// Runs a test-supplied reaction to a collision.
class OnEnter : public Behaviour {
public:
    // Stays empty until a test assigns it. Calling an empty std::function throws, hence the check
    // before the call. The lambdas capture test locals by reference, so no callback may run after
    // those locals are gone.
    std::function<void(const Collision2D&)> react;
    void OnCollisionEnter2D(const Collision2D& c) override {
        if (react) react(c);
    }
};

TEST(PhysicsCallbacks, CircleOnBoxEntersOnceStaysEveryStepAndExitsWhenLifted) {
    App app;
    GameObject* box = Box("box", {0, 0}, {6, 1});
    GameObject* ball = Circle("ball", {0, 3}, 0.5f);
    Rigidbody2D* rb = AddBody(ball);
    auto* boxLog = box->AddComponent<Recorder>();
    auto* ballLog = ball->AddComponent<Recorder>();
    Steps(app, 100);

    ASSERT_EQ(ballLog->Count("Enter"), 1);
    ASSERT_EQ(boxLog->Count("Enter"), 1);
    EXPECT_NEAR(ballLog->log[0].contacts.at(0).normal.y, 1, 1e-5f) << "the circle is pushed up";
    EXPECT_NEAR(boxLog->log[0].contacts.at(0).normal.y, -1, 1e-5f) << "the box is pushed down";
    uint64_t enteredAt = ballLog->log[0].step;
    // The log holds the enter and then one stay for each later step up to step 100. An enter at
    // step 30, for example, leaves 70 stays, which makes 101 - 30 = 71 entries.
    ASSERT_EQ(ballLog->log.size(), 101 - enteredAt);
    for (size_t i = 1; i < ballLog->log.size(); ++i) {
        EXPECT_EQ(ballLog->log[i].kind, "Stay");
        EXPECT_EQ(ballLog->log[i].step, enteredAt + i) << "one stay per step, resting or asleep";
    }
    EXPECT_TRUE(rb->IsSleeping());

    // The new speed has to wake the sleeping ball as well. In 0.6 s it climbs about 3 units and is
    // still rising, so it cannot land again and add events after the exit.
    rb->SetVelocity({0, 8});
    Steps(app, 30);
    EXPECT_EQ(ballLog->Count("Exit", "box"), 1);
    EXPECT_EQ(boxLog->Count("Exit", "ball"), 1);
    EXPECT_EQ(ballLog->log.back().kind, "Exit");
    EXPECT_TRUE(ballLog->log.back().contacts.empty());
}

TEST(PhysicsCallbacks, TheBodysObjectHearsItsChildColliders) {
    App app;
    GameObject* ground = Box("ground", {0, 0}, {6, 1});
    GameObject* root = GameObject::Create("root");
    root->transform()->SetPosition({0, 3, 0});
    GameObject* foot = Circle("foot", {0, 3}, 0.5f, root->transform());
    Rigidbody2D* rb = AddBody(root);
    auto* rootLog = root->AddComponent<Recorder>();
    auto* footLog = foot->AddComponent<Recorder>();
    const Collision2D* seen = nullptr;
    // The callback is handed a reference, so the test copies the collision to read it after
    // stepping; seen serves just to prove that the reaction ran.
    Collision2D copy;
    auto* probe = ground->AddComponent<OnEnter>();
    probe->react = [&](const Collision2D& c) {
        copy = c;
        seen = &copy;
    };
    auto* rootProbe = root->AddComponent<OnEnter>();
    Collision2D rootCopy;
    rootProbe->react = [&](const Collision2D& c) { rootCopy = c; };
    Steps(app, 60);

    EXPECT_EQ(rootLog->Count("Enter", "ground"), 1);
    EXPECT_EQ(footLog->Count("Enter", "ground"), 1);
    ASSERT_NE(seen, nullptr);
    // From the ground's side the other collider and gameObject() are the child foot, while the
    // rigidbody is the one on its parent. The ground has no body, so otherRigidbody is null.
    EXPECT_EQ(copy.collider, foot->GetComponent<Collider2D>());
    EXPECT_EQ(copy.rigidbody, rb);
    EXPECT_EQ(copy.otherRigidbody, nullptr);
    EXPECT_EQ(copy.gameObject(), foot);
    EXPECT_LT(copy.relativeVelocity.y, -1.0f) << "the foot came down onto the ground";
    EXPECT_EQ(rootCopy.otherCollider, foot->GetComponent<Collider2D>());
    EXPECT_EQ(rootCopy.otherRigidbody, rb);
    // Relative velocity is the other side's minus the receiver's. After a fall of 2 units the
    // ground sees the foot at roughly -6, and the root sees the ground at roughly +6.
    EXPECT_GT(rootCopy.relativeVelocity.y, 1.0f);
}

TEST(PhysicsCallbacks, IgnoreCollisionStopsThatPairOnlyAndCanBeUndone) {
    App app;
    GameObject* ground = Box("ground", {0, 0}, {10, 1});
    GameObject* a = Circle("a", {-2, 2}, 0.5f);
    GameObject* b = Circle("b", {2, 2}, 0.5f);
    Rigidbody2D* ra = AddBody(a);
    AddBody(b);
    auto* la = a->AddComponent<Recorder>();
    auto* lb = b->AddComponent<Recorder>();
    auto* ac = a->GetComponent<Collider2D>();
    auto* gc = ground->GetComponent<Collider2D>();
    Physics2D::IgnoreCollision(ac, gc);
    // Free fall covers about 7 units in these 1.2 s, which takes a from 2 to about -5. The other
    // ball stops with its centre at 0.5 + 0.5 = 1.
    Steps(app, 60);
    EXPECT_LT(a->transform()->position().y, -2.0f) << "a fell through";
    EXPECT_NEAR(b->transform()->position().y, 1.0f, 0.02f) << "b rests on the ground";
    EXPECT_EQ(la->Count("Enter"), 0);
    EXPECT_EQ(lb->Count("Enter", "ground"), 1);

    Physics2D::IgnoreCollision(ac, gc, false);
    EXPECT_FALSE(Physics2D::GetIgnoreCollision(ac, gc));
    // By now a is far below the ground and falling fast, so the restored pair can only be observed
    // once it is put back above with its speed cleared.
    ra->SetPosition({-2, 2});
    ra->SetVelocity({0, 0});
    Steps(app, 60);
    EXPECT_EQ(la->Count("Enter", "ground"), 1);
    EXPECT_NEAR(a->transform()->position().y, 1.0f, 0.02f);
}

TEST(PhysicsCallbacks, DestroyingTheOtherInsideItsCallbackIsSafeAndFinal) {
    for (bool immediate : {false, true}) {
        SCOPED_TRACE(immediate ? "DestroyImmediate" : "Destroy");
        App app;
        GameObject* ground = Box("ground", {0, 0}, {10, 1});
        auto* log = ground->AddComponent<Recorder>();
        auto* killer = ground->AddComponent<OnEnter>();
        killer->react = [immediate](const Collision2D& c) {
            if (immediate)
                DestroyImmediate(c.gameObject());
            else
                Destroy(c.gameObject());
        };
        // Two at once: the second dies in the same dispatch as the first.
        AddBody(Circle("a", {-1, 1.2f}, 0.5f));
        AddBody(Circle("b", {1, 1.2f}, 0.5f));
        // Each ball starts with its underside 0.2 above the ground, about ten steps of falling, so
        // both land well within these twenty and in the same step.
        Steps(app, 20);
        EXPECT_EQ(log->Count("Enter", "a"), 1);
        EXPECT_EQ(log->Count("Enter", "b"), 1);
        EXPECT_EQ(log->Count("Stay"), 0);
        // An exit for a destroyed ball is permitted but not required, so the test bounds the count
        // instead of fixing it.
        EXPECT_LE(log->Count("Exit"), 2);
        EXPECT_EQ(app.scene().Find("a"), nullptr);
        // The query circle covers the places of both balls, so a fixture left behind by either
        // would appear next to the ground.
        EXPECT_EQ(Physics2D::OverlapCircleAll({0, 1}, 2),
                  std::vector<Collider2D*>{ground->GetComponent<Collider2D>()});
    }
}

TEST(PhysicsCallbacks, CallbacksMayTearDownEitherSideInAnyWay) {
    struct Case {
        const char* name;
        // The reaction sits on the ground: otherCollider is the ground's own collider, while
        // collider and rigidbody belong to the ball.
        std::function<void(const Collision2D&)> act;
    } cases[] = {
        {"free own object", [](const Collision2D& c) { DestroyImmediate(c.otherCollider->gameObject()); }},
        {"destroy own object", [](const Collision2D& c) { Destroy(c.otherCollider->gameObject()); }},
        {"deactivate own object",
         [](const Collision2D& c) { c.otherCollider->gameObject()->SetActive(false); }},
        {"free other body", [](const Collision2D& c) { DestroyImmediate(c.rigidbody); }},
        {"free other collider", [](const Collision2D& c) { DestroyImmediate(c.collider); }},
        {"destroy other collider", [](const Collision2D& c) { Destroy(c.collider); }},
        {"disable other collider", [](const Collision2D& c) { c.collider->SetEnabled(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        App app;
        GameObject* ground = Box("ground", {0, 0}, {10, 1});
        auto* actor = ground->AddComponent<OnEnter>();
        actor->react = c.act;
        // The ball starts exactly touching the ground (0.5 + 0.5 = 1), so the enter does not
        // depend on a fall.
        GameObject* ball = Circle("ball", {0, 1}, 0.5f);
        AddBody(ball);
        // Held through Ref and tested before use, because some of the cases destroy the object
        // that carries the recorder.
        Ref<Recorder> ballLog = ball->AddComponent<Recorder>();
        Ref<Recorder> groundLog = ground->AddComponent<Recorder>();  // after the actor: hears the same enter
        Steps(app, 10);
        if (groundLog) {
            EXPECT_EQ(groundLog->Count("Enter"), 0) << "the actor ended the pair before later receivers";
            EXPECT_EQ(groundLog->Count("Stay"), 0);
        }
        if (ballLog) {
            EXPECT_EQ(ballLog->Count("Stay"), 0);
        }
    }
}

TEST(PhysicsCallbacks, WorldChangesInsideCallbacksWaitForTheStepToEnd) {
    App app;
    GameObject* ground = Box("ground", {0, 0}, {10, 1});
    GameObject* lamp = Box("lamp", {20, 0}, {1, 1});
    GameObject* ball = Circle("ball", {0, 1.0f}, 0.5f);
    Rigidbody2D* rb = AddBody(ball);
    GameObject* spawned = nullptr;
    bool wasInPhysics = false;
    auto* reactor = ground->AddComponent<OnEnter>();
    // Mixes creation, disabling, a body type change, a new joint, a trigger switch and an ignored
    // pair in one callback, so that they all have to wait together and then be applied together.
    reactor->react = [&](const Collision2D&) {
        wasInPhysics = Scene::current()->inPhysics;
        spawned = Box("spawned", {5, 5}, {1, 1});
        AddBody(spawned);
        lamp->GetComponent<Collider2D>()->SetEnabled(false);
        rb->SetBodyType(RigidbodyType2D::Kinematic);
        rb->SetVelocity({0, 0});
        ball->AddComponent<HingeJoint2D>();
        ground->GetComponent<Collider2D>()->SetIsTrigger(true);
        Physics2D::IgnoreCollision(ball->GetComponent<Collider2D>(), ground->GetComponent<Collider2D>());
        EXPECT_EQ(spawned->GetComponent<Collider2D>()->shapeCount(), 0) << "not in the world yet";
    };
    Steps(app, 1);
    EXPECT_TRUE(wasInPhysics);
    EXPECT_FALSE(Scene::current()->inPhysics);
    ASSERT_NE(spawned, nullptr);
    EXPECT_EQ(spawned->GetComponent<Collider2D>()->shapeCount(), 1);
    EXPECT_EQ(Physics2D::OverlapPoint({5, 5}), spawned->GetComponent<Collider2D>());
    EXPECT_EQ(Physics2D::OverlapPoint({20, 0}), nullptr);
    EXPECT_TRUE(ball->GetComponent<HingeJoint2D>()->isConnected());
    // The ground is a trigger by now and the pair is ignored, so it no longer holds the ball up.
    Steps(app, 10);
    EXPECT_NEAR(rb->position().y, 1.0f, 0.01f) << "kinematic now";
    EXPECT_LT(spawned->transform()->position().y, 5.0f);
}

}  // namespace
}  // namespace engine
