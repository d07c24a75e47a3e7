/*
 * Builds bodies tied by hinge, weld and distance joints and checks the motion they allow, as well
 * as how a joint connects, lets go and reconnects as its bodies change. Most tests switch gravity
 * off and set velocities by hand, so the expected positions follow from speed times 0.02 s per
 * step. A joint without a connected body is attached to the world.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/physics/DistanceJoint2D.h"
#include "engine/physics/FixedJoint2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Physics2D.h"
#include "tests/engine/physics/PhysicsTestScene.h"

namespace engine {
namespace {

using namespace physics_test;

TEST(PhysicsJoints, HingeToTheWorldSwingsAtItsRadius) {
    App app;
    GameObject* bob = Circle("bob", {2, 0}, 0.2f);
    Rigidbody2D* rb = AddBody(bob);
    auto* hinge = bob->AddComponent<HingeJoint2D>();
    // The anchor is in the bob's local space: (2, 0) + (-2, 0) puts the pivot at the world origin,
    // which leaves a swing radius of 2.
    hinge->SetAnchor({-2, 0});
    EXPECT_TRUE(hinge->isConnected());
    EXPECT_EQ(hinge->connectedBody(), nullptr);
    EXPECT_EQ(hinge->connectedAnchor(), Vector2(0, 0)) << "configured to the anchor's world point";
    EXPECT_EQ(rb->GetJoints(), std::vector<Joint2D*>{hinge});
    float lowest = 0;
    for (int i = 0; i < 100; ++i) {
        Steps(app, 1);
        EXPECT_NEAR(rb->position().magnitude(), 2.0f, 0.02f);
        // The bob passes its lowest point, y = -2, and swings up again within the 2 s, so the
        // minimum is kept instead of the last height.
        lowest = std::min(lowest, rb->position().y);
    }
    EXPECT_LT(lowest, -1.9f) << "it swung down";
}

TEST(PhysicsJoints, JointedBodiesAreListedAndFollowTheirBodiesComingAndGoing) {
    App app;
    Physics2D::SetGravity({0, 0});
    GameObject* carrier = Box("carrier", {0, 0}, {1, 1});
    Rigidbody2D* rc = AddBody(carrier, RigidbodyType2D::Kinematic);
    GameObject* load = Box("load", {3, 0}, {1, 1});
    Rigidbody2D* rl = AddBody(load);
    auto* weld = carrier->AddComponent<FixedJoint2D>();
    weld->SetConnectedBody(rl);
    ASSERT_EQ(rc->GetJoints().size(), 1u);
    EXPECT_EQ(rc->GetJoints()[0]->connectedBody(), rl);
    EXPECT_TRUE(weld->isConnected());

    rc->SetVelocity({1, 0});
    Steps(app, 50);
    EXPECT_NEAR(rl->position().x, 4.0f, 0.01f) << "the load follows the carrier";

    load->SetActive(false);
    EXPECT_FALSE(weld->isConnected());
    Steps(app, 10);
    load->SetActive(true);
    EXPECT_TRUE(weld->isConnected());
    Steps(app, 10);
    // The carrier went on for 0.2 units while the load was out. The weld has to restore the
    // original offset of 3, not adopt the gap it finds on reconnecting.
    EXPECT_NEAR(rl->position().x - rc->position().x, 3.0f, 0.01f);

    Destroy(load);
    Steps(app, 2);
    EXPECT_EQ(weld->connectedBody(), nullptr);
    EXPECT_FALSE(weld->isConnected());
    Steps(app, 2);  // the carrier goes on alone
    // The carrier moved in each of the 50 + 10 + 10 + 2 + 2 = 74 steps, so neither losing the load
    // nor losing the joint may slow it.
    EXPECT_NEAR(rc->position().x, 0.02f * 74, 1e-3f);
}

TEST(PhysicsJoints, DistanceJointIsARodOrARope) {
    for (bool rope : {false, true}) {
        SCOPED_TRACE(rope ? "rope" : "rod");
        App app;
        Physics2D::SetGravity({0, 0});
        Rigidbody2D* a = AddBody(Circle("a", {0, 0}, 0.2f), RigidbodyType2D::Static);
        Rigidbody2D* b = AddBody(Circle("b", {3, 0}, 0.2f));
        auto* joint = a->gameObject()->AddComponent<DistanceJoint2D>();
        joint->SetConnectedBody(b);
        joint->SetMaxDistanceOnly(rope);
        EXPECT_FLOAT_EQ(joint->distance(), 3.0f);
        b->SetVelocity({-2, 0});
        // Moving inwards at 2 units/s for 0.6 s takes a slack rope from 3 to about 1.8, while a
        // rod holds its length.
        Steps(app, 30);
        float d = b->position().magnitude();
        if (rope)
            EXPECT_LT(d, 2.0f);
        else
            EXPECT_NEAR(d, 3.0f, 0.02f);
        b->SetVelocity({5, 0});
        // Unchecked, 5 units/s for 1.2 s would carry the body 6 units outwards, so both kinds must
        // stop it at 3.
        Steps(app, 60);
        EXPECT_NEAR(b->position().magnitude(), 3.0f, 0.05f) << "never further than the distance";
    }
}

TEST(PhysicsJoints, JointsWithoutTheirBodyWarnAndWait) {
    App app;
    LogCapture log;
    GameObject* loose = GameObject::Create("loose");
    auto* j = loose->AddComponent<HingeJoint2D>();
    EXPECT_FALSE(j->isConnected());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "needs a Rigidbody2D"));
    // The second hinge has a body on both ends, though the connected one has no collider; it has
    // to step without logging an error.
    AddBody(Circle("self", {0, 0}, 0.5f))
        ->gameObject()
        ->AddComponent<HingeJoint2D>()
        ->SetConnectedBody(GameObject::Create("x")->AddComponent<Rigidbody2D>());
    Steps(app, 2);
    EXPECT_EQ(log.Count("Error"), 0);
}

}  // namespace
}  // namespace engine
