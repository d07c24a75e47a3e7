// The physics behaviours the game relies on, one test per line of ENGINE-SEMANTICS (Physics).
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/geometry/ConvexDecomposer.h"
#include "engine/geometry/Triangulator.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PointEffector2D.h"
#include "tests/engine/physics/PhysicsTestScene.h"

namespace engine {
namespace {

using namespace physics_test;

// Pins the defaults that the rest of the numbers build on. The two bodies are 100 units apart, so
// neither can affect the other.
TEST(PhysicsSemantics, DefaultsGravityIterationsAndTravelCap) {
    App app;
    EXPECT_EQ(Physics2D::gravity(), Vector2(0, -9.81f));
    EXPECT_EQ(PhysicsWorld::Get()->velocityIterations(), 8);
    EXPECT_EQ(PhysicsWorld::Get()->positionIterations(), 3);

    Rigidbody2D* falling = AddBody(Circle("falling", {0, 0}, 0.5f));
    Rigidbody2D* fast = AddBody(Circle("fast", {100, 0}, 0.5f));
    // The cap applies to the length of the whole movement, so a falling part would take its share
    // of the 2 units and spoil the exact x.
    fast->SetGravityScale(0);
    fast->SetVelocity({500, 0});
    Steps(app, 1);
    // One step adds a full step of gravity to the velocity: -9.81 * 0.02 = -0.1962.
    EXPECT_FLOAT_EQ(falling->velocity().y, -9.81f * 0.02f);
    // Box2D keeps travel at 2 units per step: 500 units/s becomes 100.
    EXPECT_NEAR(fast->position().x, 102.0f, 1e-4f);
    EXPECT_NEAR(fast->velocity().x, 100.0f, 1e-3f);
    EXPECT_NEAR(fast->transform()->position().x, 102.0f, 1e-4f);
}

// One landing set-up: which object is created first, and whether the faller is a circle or a box.
// The name ends up in the test's name and in failure output.
struct LandingCase {
    const char* name;
    bool groundFirst;  // creation order decides which fixture Box2D makes A
    bool circle;
};
// GoogleTest finds this by argument-dependent lookup and prints the name instead of the raw bytes
// of the struct, so it must stay in the same namespace as LandingCase.
void PrintTo(const LandingCase& c, std::ostream* os) { *os << c.name; }

class PhysicsSemanticsNormal : public ::testing::TestWithParam<LandingCase> {};

// Whichever fixture Box2D takes as A, the receiver's normal must point from the other collider to
// itself. The test runs with both creation orders, because a missing flip would show in just one
// of them.
TEST_P(PhysicsSemanticsNormal, PointsFromTheOtherColliderTowardsTheReceiver) {
    const LandingCase& c = GetParam();
    App app;
    GameObject *ground = nullptr, *faller = nullptr;
    auto makeGround = [&] { ground = Box("ground", {0, 0}, {10, 1}); };
    auto makeFaller = [&] {
        faller = c.circle ? Circle("faller", {0.3f, 2}, 0.5f) : Box("faller", {0.3f, 2}, {1, 1});
        AddBody(faller);
    };
    if (c.groundFirst) {
        makeGround();
        makeFaller();
    } else {
        makeFaller();
        makeGround();
    }
    // The recorders are added after both objects exist, in a fixed order, so a case differs from
    // its partner in the creation order of the colliders alone.
    auto* groundLog = ground->AddComponent<Recorder>();
    auto* fallerLog = faller->AddComponent<Recorder>();
    Steps(app, 60);

    ASSERT_EQ(fallerLog->Count("Enter"), 1);
    ASSERT_EQ(groundLog->Count("Enter"), 1);
    const auto& fe = fallerLog->Last("Enter")->contacts;
    const auto& ge = groundLog->Last("Enter")->contacts;
    ASSERT_FALSE(fe.empty());
    // Equal sizes are asserted first because the loop below uses one index for both lists.
    ASSERT_EQ(fe.size(), ge.size());
    // A landing box may tilt by ~1e-4 rad in Box2D's solver; the normal follows its face.
    for (size_t i = 0; i < fe.size(); ++i) {
        EXPECT_NEAR(fe[i].normal.x, 0, 1e-3f);
        EXPECT_NEAR(fe[i].normal.y, 1, 1e-5f);
        EXPECT_NEAR(ge[i].normal.y, -1, 1e-5f);
        // Compared exactly, without a tolerance: both sides describe the same contact, so they may
        // differ in sign but not in rounding.
        EXPECT_EQ(fe[i].normal, -ge[i].normal);
        EXPECT_NEAR(fe[i].point.y, 0.5f, 0.05f) << "world-space point on the ground's top";
        EXPECT_EQ(fe[i].point, ge[i].point);
    }
}

// Crosses both creation orders with both shapes. The last argument turns each case into a test
// name, so the names have to be unique and purely alphanumeric, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(PhysicsLanding, PhysicsSemanticsNormal,
                         ::testing::Values(LandingCase{"BoxGroundFirst", true, false},
                                           LandingCase{"BoxFallerFirst", false, false},
                                           LandingCase{"CircleGroundFirst", true, true},
                                           LandingCase{"CircleFallerFirst", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Box2D makes no contacts between two bodies when neither is dynamic. With full kinematic contacts
// on one of them the engine has to report these pairs itself, in the same enter, stay and exit
// form, yet without pushing anything.
TEST(PhysicsSemantics, FullKinematicContactsReportWhatBox2DSkips) {
    for (RigidbodyType2D otherType : {RigidbodyType2D::Kinematic, RigidbodyType2D::Static}) {
        SCOPED_TRACE(otherType == RigidbodyType2D::Kinematic ? "kinematic-kinematic" : "kinematic-static");
        App app;
        GameObject* a = Box("a", {0, 0}, {2, 2});
        Rigidbody2D* ra = AddBody(a, RigidbodyType2D::Kinematic);
        // Box a ends at x = 1 and box b begins at 0.5, so they overlap by half a unit from the
        // start.
        GameObject* b = Box("b", {1.5f, 0}, {2, 2});
        if (otherType == RigidbodyType2D::Kinematic) AddBody(b, otherType);  // else: a static collider
        auto* la = a->AddComponent<Recorder>();
        auto* lb = b->AddComponent<Recorder>();
        Steps(app, 3);
        EXPECT_TRUE(la->log.empty());
        EXPECT_TRUE(lb->log.empty());

        ra->SetUseFullKinematicContacts(true);
        // The bodies have not moved, so switching the option on is enough to start the pair: one
        // enter and then two stays in three steps.
        Steps(app, 3);
        EXPECT_EQ(la->Count("Enter", "b"), 1);
        EXPECT_EQ(lb->Count("Enter", "a"), 1);
        EXPECT_EQ(la->Count("Stay"), 2);
        EXPECT_EQ(lb->Count("Stay"), 2);
        const auto& pa = la->Last("Stay")->contacts;
        const auto& pb = lb->Last("Stay")->contacts;
        // Two upright faces meet, so there is one contact point for each end of the shared edge.
        ASSERT_EQ(pa.size(), 2u);
        ASSERT_EQ(pb.size(), 2u);
        for (int i = 0; i < 2; ++i) {
            EXPECT_NEAR(pa[i].normal.x, -1, 1e-5f) << "from b towards a";
            EXPECT_NEAR(pb[i].normal.x, 1, 1e-5f);
            // Box2D counts its polygon skins in the separation, as for its own contacts.
            EXPECT_NEAR(pa[i].separation, -0.5f - 2 * b2_polygonRadius, 1e-5f);
            EXPECT_GT(pa[i].point.x, 0.4f);
            EXPECT_LT(pa[i].point.x, 1.1f);
        }
        // No collision response.
        EXPECT_EQ(a->transform()->position(), Vector3(0, 0, 0));
        EXPECT_EQ(b->transform()->position(), Vector3(1.5f, 0, 0));

        // Half a unit to the left already parts the boxes, so two steps suffice even if the travel
        // cap of 2 units per step shortens the move.
        ra->MovePosition({-5, 0});
        Steps(app, 2);
        EXPECT_EQ(la->Count("Exit", "b"), 1);
        EXPECT_EQ(lb->Count("Exit", "a"), 1);
    }
    // A kinematic body riding with full contacts also feels static triggers (a pick-up).
    App app;
    GameObject* rider = Box("rider", {0, 0}, {1, 1});
    AddBody(rider, RigidbodyType2D::Kinematic)->SetUseFullKinematicContacts(true);
    // The circle reaches left to 0.8 - 0.5 = 0.3, inside the rider's edge at 0.5. It has no body,
    // so this is again a pair without a dynamic side.
    GameObject* pickup = Circle("pickup", {0.8f, 0}, 0.5f);
    pickup->GetComponent<Collider2D>()->SetIsTrigger(true);
    auto* lp = pickup->AddComponent<Recorder>();
    auto* lr = rider->AddComponent<Recorder>();
    Steps(app, 2);
    EXPECT_EQ(lp->Count("TriggerEnter", "rider"), 1);
    EXPECT_EQ(lr->Count("TriggerEnter", "pickup"), 1);
    EXPECT_EQ(lr->Count("TriggerStay", "pickup"), 1);
}

// Takes its own body out of the simulation on the first stay, while callbacks are still being
// delivered. The done flag limits this to one time, so that a later SetSimulated(true) is not
// undone.
class DisableOnStay : public Behaviour {
public:
    void OnCollisionStay2D(const Collision2D&) override {
        if (!done) GetComponent<Rigidbody2D>()->SetSimulated(false);
        done = true;
    }
    bool done = false;
};

TEST(PhysicsSemantics, NotSimulatedBodyIsOutOfTheWorldAndMayBeSwitchedInACallback) {
    App app;
    Box("ground", {0, 0}, {10, 1});
    GameObject* ball = Circle("ball", {0, 1.2f}, 0.5f);
    Rigidbody2D* rb = AddBody(ball);
    auto* log = ball->AddComponent<Recorder>();
    ball->AddComponent<DisableOnStay>();
    // The ball falls 0.2 units in about ten steps, which leaves ample time for the enter, the
    // first stay and the exit caused by switching off.
    Steps(app, 40);

    ASSERT_FALSE(rb->simulated());
    EXPECT_EQ(log->Count("Enter"), 1);
    EXPECT_EQ(log->Count("Exit"), 1) << "switching off touching bodies ends the contact";
    Vector2 parked = rb->position();
    EXPECT_EQ(Physics2D::OverlapPoint(parked), nullptr);
    // The ray runs level through the parked centre, well above the ground's top at 0.5, so the
    // ball's collider is the one thing it could have hit.
    EXPECT_FALSE(Physics2D::Raycast(parked + Vector2{-3, 0}, {1, 0}, 6));
    Steps(app, 20);
    EXPECT_EQ(rb->position(), parked) << "not moved by gravity";

    rb->SetSimulated(true);
    // No step lies between the switch and this query: the collider has to be back in the world at
    // once.
    EXPECT_EQ(Physics2D::OverlapPoint(parked), ball->GetComponent<Collider2D>());
}

// Drives its body by a fixed offset and turn in each fixed step, starting from the body's present
// pose, so the moves add up. A value left at zero skips its call, which lets a test use one
// without the other. It needs a Rigidbody2D on the same object.
class Mover : public Behaviour {
public:
    Vector2 step;
    float spin = 0;
    void FixedUpdate() override {
        auto* rb = GetComponent<Rigidbody2D>();
        if (step != Vector2{}) rb->MovePosition(rb->position() + step);
        if (spin != 0) rb->MoveRotation(rb->rotation() + spin);
    }
};

// A move works by giving the body, for one step, the velocity that reaches the target, so it
// pushes dynamic bodies on its way. Afterwards the earlier velocity must be back, or the body
// would drift on.
TEST(PhysicsSemantics, MovePositionAndMoveRotationDriveKinematicBodiesByVelocity) {
    App app;
    Physics2D::SetGravity({0, 0});
    GameObject* pusher = Box("pusher", {0, 0}, {1, 1});
    Rigidbody2D* rp = AddBody(pusher, RigidbodyType2D::Kinematic);
    auto* mover = pusher->AddComponent<Mover>();
    mover->step = {0.1f, 0};
    mover->spin = 1.8f;
    // Stands in the pusher's path, half a unit from its face, slightly off centre and far heavier,
    // so any yielding by the kinematic body would show in its final position.
    Rigidbody2D* heavy = AddBody(Box("heavy", {1.5f, 0.2f}, {1, 1}));
    heavy->SetMass(1000);
    Steps(app, 30);

    // 30 steps of 0.1 make 3 units, and 30 turns of 1.8 make 54 degrees.
    EXPECT_NEAR(rp->position().x, 3.0f, 1e-4f) << "nothing stops a kinematic move";
    EXPECT_NEAR(rp->rotation(), 54.0f, 1e-3f);
    EXPECT_EQ(rp->velocity(), Vector2(0, 0)) << "the velocity before the move is restored";
    EXPECT_EQ(rp->angularVelocity(), 0.0f);
    EXPECT_GT(heavy->position().x, 2.0f) << "it pushes what is in its way";
    EXPECT_NEAR(pusher->transform()->position().x, 3.0f, 1e-4f);
}

// Covers both directions of the link between transform and body: a pose set by code is taken over
// by the body in the next step, and a pose reached by simulation is written to the transform.
TEST(PhysicsSemantics, CodeMovesTeleportAndSimulatedBodiesWriteBack) {
    App app;
    Physics2D::SetGravity({0, 0});
    // A child body riding an object that code moves.
    GameObject* platform = GameObject::Create("platform");
    GameObject* rider = Box("rider", {0, 1}, {1, 1}, platform->transform());
    Rigidbody2D* rr = AddBody(rider, RigidbodyType2D::Kinematic);
    // Placed between the rider's old and new positions, so a move made by velocity would have run
    // into it.
    Rigidbody2D* bystander = AddBody(Box("bystander", {2.5f, 1}, {1, 1}));
    Steps(app, 1);
    platform->transform()->SetPosition({5, 0, 0});  // carries the rider over the bystander
    Steps(app, 1);
    EXPECT_EQ(rr->position(), Vector2(5, 1));
    EXPECT_EQ(Physics2D::OverlapPoint({5, 1}), rider->GetComponent<Collider2D>());
    // The old place must be empty as well: fixtures have to travel with the body.
    EXPECT_EQ(Physics2D::OverlapPoint({0, 1}), nullptr);
    EXPECT_EQ(bystander->velocity(), Vector2(0, 0)) << "a teleport pushes nothing";
    EXPECT_EQ(bystander->position(), Vector2(2.5f, 1));

    // Re-parenting without keeping the world pose is a move too.
    GameObject* other = GameObject::Create("other");
    other->transform()->SetPosition({-4, -4, 0});
    rider->transform()->SetParent(other->transform(), false);
    Steps(app, 1);
    // The local position (0, 1) is kept under the new parent at (-4, -4), which gives (-4, -3).
    EXPECT_EQ(rr->position(), Vector2(-4, -3));

    // A simulated body writes its pose back, rotation included.
    Physics2D::SetGravity({0, -9.81f});
    GameObject* ball = Circle("ball", {10, 10}, 0.5f);
    Rigidbody2D* rb = AddBody(ball);
    // Without angular drag the turn is exact: 90 degrees per second over 10 steps of 0.02 s is 18
    // degrees.
    rb->SetAngularDrag(0);
    rb->SetAngularVelocity(90);
    Steps(app, 10);
    EXPECT_LT(ball->transform()->position().y, 10.0f);
    EXPECT_EQ(Vector2(ball->transform()->position()), rb->position());
    EXPECT_NEAR(ball->transform()->rotation(), 18.0f, 1e-3f);
}

// Adds up the signed areas of the Box2D fixtures that belong to c, found by walking the whole
// world and comparing the user data pointer. The shapes are cast to polygons unchecked, so c must
// be a polygon collider. With no fixture the result is 0 with pieces 0 and allValid still true, so
// callers have to look at pieces as well.
double FixtureArea(const Collider2D* c, int& pieces, bool& allValid) {
    double area = 0;
    pieces = 0;
    allValid = true;
    for (b2Body* b = PhysicsWorld::Get()->b2world().GetBodyList(); b; b = b->GetNext()) {
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
            if (reinterpret_cast<const Collider2D*>(f->GetUserData().pointer) != c) continue;
            auto* poly = static_cast<b2PolygonShape*>(f->GetShape());
            std::vector<Vector2> pts;
            for (int i = 0; i < poly->m_count; ++i)
                pts.push_back({poly->m_vertices[i].x, poly->m_vertices[i].y});
            // Eight is Box2D's default limit for vertices in a polygon.
            allValid = allValid && pts.size() <= 8 && IsValidBox2DPolygon(pts);
            // The area keeps its sign, so a piece wound clockwise would lower the total and show
            // up as a mismatch.
            area += SignedArea(pts);
            ++pieces;
        }
    }
    return area;
}

// Equal total area shows that the pieces neither overlap nor leave gaps that change the sum, and
// the validity check shows that Box2D can take each of them.
TEST(PhysicsSemantics, PolygonPathsBecomeValidConvexFixturesOfTheSameArea) {
    App app;
    std::vector<Vector2> ring;
    // A regular 40-gon is convex, yet has too many corners for one fixture. It splits into 38
    // triangles and an eight-cornered piece covers at most six of them, so more than six pieces
    // are needed.
    for (int i = 0; i < 40; ++i)
        ring.push_back({3 * std::cos(i * 2 * Mathf::PI / 40), 3 * std::sin(i * 2 * Mathf::PI / 40)});
    std::vector<Vector2> star;
    // Radius alternates between 3 and 1, which gives eight tips with an inward corner between
    // neighbours. A straight line between adjacent tips leaves the star, so they cannot share a
    // convex piece.
    for (int i = 0; i < 16; ++i) {
        float r = i % 2 ? 1.0f : 3.0f, a = i * 2 * Mathf::PI / 16;
        star.push_back({r * std::cos(a), r * std::sin(a)});
    }
    struct Case {
        const char* name;
        std::vector<Vector2> path;
        int minPieces;
    } cases[] = {
        {"L", {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}}, 2},
        {"40-gon", ring, 6},
        {"star", star, 8},
        {"clockwise square", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* go = GameObject::Create(c.name);
        auto* poly = go->AddComponent<PolygonCollider2D>();
        poly->SetPoints(c.path);
        int pieces;
        bool valid;
        // Kept as a statement of its own because it fills pieces and valid, which are
        // uninitialised until here.
        double area = FixtureArea(poly, pieces, valid);
        EXPECT_GE(pieces, c.minPieces);
        EXPECT_EQ(poly->shapeCount(), pieces);
        EXPECT_TRUE(valid);
        // The clockwise square has a signed area of -1 while its fixture counts +1, hence the
        // absolute value. The tolerance is relative to the size of the shape.
        EXPECT_NEAR(area, std::fabs(SignedArea(c.path)), 1e-4 * std::fabs(SignedArea(c.path)));
    }
}

// Box2D asserts on polygons it cannot use, so the engine has to refuse them beforehand. Crossing
// edges, no area, too few points, a size below Box2D's slop of 0.005 and a NaN coordinate must all
// end in a warning and no fixture.
TEST(PhysicsSemantics, DegeneratePolygonsGiveNoFixturesAndAWarningNeverAnAbort) {
    App app;
    const float nan = std::nanf("");
    struct Case {
        const char* name;
        std::vector<Vector2> path;
    } cases[] = {
        {"bow tie", {{0, 0}, {1, 1}, {1, 0}, {0, 1}}},
        {"collinear", {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
        {"two points", {{0, 0}, {1, 1}}},
        {"smaller than the slop", {{0, 0}, {0.001f, 0}, {0.001f, 0.001f}, {0, 0.001f}}},
        {"not a number", {{0, 0}, {1, 0}, {nan, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        // An ordinary collider shares the world during the steps below, and is destroyed after
        // each case so that they do not pile up.
        GameObject* go = Box("ground", {0, -2}, {10, 1});
        auto* poly = GameObject::Create(c.name)->AddComponent<PolygonCollider2D>();
        poly->SetPoints(c.path);
        EXPECT_EQ(poly->shapeCount(), 0);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, c.name)) << "the warning names the object";
        Steps(app, 2);  // the world still steps
        Destroy(go);
    }
    // A box squashed to nothing by its scale comes back when the scale does.
    LogCapture log;
    GameObject* squashed = Box("squashed", {0, 5}, {1, 1});
    squashed->transform()->SetLocalScale({0, 1, 1});
    // The scale is changed through the transform alone; the step is what makes the collider
    // rebuild its shape, and the same holds for the way back.
    Steps(app, 1);
    EXPECT_EQ(squashed->GetComponent<Collider2D>()->shapeCount(), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "squashed"));
    squashed->transform()->SetLocalScale({1, 1, 1});
    Steps(app, 1);
    EXPECT_EQ(squashed->GetComponent<Collider2D>()->shapeCount(), 1);
}

TEST(PhysicsSemantics, IgnoreCollisionEndsATouchingPairOnceAndIsForgottenOnDeactivation) {
    App app;
    // Four units high, so the sinking ball still overlaps the ground after 21 steps. The silence
    // then comes from the ignored pair and not from the two having parted.
    GameObject* ground = Box("ground", {0, 0}, {10, 4});
    GameObject* ball = Circle("ball", {0, 2.5f}, 0.5f);
    AddBody(ball);
    auto* log = ball->AddComponent<Recorder>();
    Steps(app, 10);
    ASSERT_EQ(log->Count("Enter"), 1);
    auto* bc = ball->GetComponent<Collider2D>();
    auto* gc = ground->GetComponent<Collider2D>();

    Physics2D::IgnoreCollision(bc, gc);
    // Asked with the arguments swapped, since the pair has no order.
    EXPECT_TRUE(Physics2D::GetIgnoreCollision(gc, bc));
    int staysBefore = log->Count("Stay");
    Steps(app, 1);
    EXPECT_EQ(log->Count("Exit"), 1);
    // The step that reports the exit must not report a stay for the same pair.
    EXPECT_EQ(log->Count("Stay"), staysBefore);
    Steps(app, 20);
    EXPECT_EQ(log->Count("Exit"), 1);
    EXPECT_EQ(log->Count("Enter"), 1) << "it sinks into the ground without a contact";
    EXPECT_LT(ball->transform()->position().y, 2.0f);

    bc->SetEnabled(false);
    EXPECT_FALSE(Physics2D::GetIgnoreCollision(bc, gc));
    // Enabling the collider again must not bring the old setting back: the pair was forgotten, not
    // suspended.
    bc->SetEnabled(true);
    EXPECT_FALSE(Physics2D::GetIgnoreCollision(bc, gc));
}

TEST(PhysicsSemantics, TriggersEnterOnceStayEveryStepAndExitOnce) {
    App app;
    Box("ground", {0, 0}, {10, 1});
    // The zone spans y from 0.5 to 2.5, so the ball resting on the ground at y = 1 is inside it
    // from the first step.
    GameObject* zone = Box("zone", {0, 1.5f}, {4, 2});
    zone->GetComponent<Collider2D>()->SetIsTrigger(true);
    auto* zl = zone->AddComponent<Recorder>();
    GameObject* ball = Circle("ball", {0, 1.0f}, 0.5f);
    Rigidbody2D* rb = AddBody(ball);
    auto* bl = ball->AddComponent<Recorder>();
    Steps(app, 100);

    EXPECT_TRUE(rb->IsSleeping()) << "the ball rests and sleeps in the zone";
    EXPECT_EQ(zl->Count("TriggerEnter", "ball"), 1);
    EXPECT_EQ(bl->Count("TriggerEnter", "zone"), 1);
    // The enter takes the first of the 100 steps and leaves 99 stays. Box2D stops updating
    // sleeping bodies, so the stays cannot depend on the ball being awake.
    EXPECT_EQ(zl->Count("TriggerStay", "ball"), 99) << "every step after the enter, asleep or not";
    EXPECT_EQ(bl->Count("TriggerStay", "zone"), 99);
    for (auto& e : zl->log) EXPECT_TRUE(e.contacts.empty());

    ball->SetActive(false);
    Steps(app, 3);
    EXPECT_EQ(zl->Count("TriggerExit", "ball"), 1);
    // Unchanged from before: a deactivated ball gets its exit and no further stays.
    EXPECT_EQ(zl->Count("TriggerStay"), 99);
    ball->SetActive(true);
    Steps(app, 1);
    EXPECT_EQ(zl->Count("TriggerEnter", "ball"), 2);

    // Destroyed: the exit comes with the next step, while the object still exists until its frame ends.
    Destroy(ball);
    Steps(app, 3);
    EXPECT_EQ(zl->Count("TriggerExit"), 2);
    EXPECT_EQ(zl->log.back().kind, "TriggerExit");
    EXPECT_EQ(zl->log.back().other, "ball");
    // Freed at once: the exit still comes, naming no collider.
    GameObject* ball2 = Circle("ball2", {0, 1.0f}, 0.5f);
    AddBody(ball2);
    Steps(app, 2);
    // Asserted, because without an enter there would be no exit to wait for below.
    ASSERT_EQ(zl->Count("TriggerEnter", "ball2"), 1);
    DestroyImmediate(ball2);
    Steps(app, 3);
    EXPECT_EQ(zl->Count("TriggerExit"), 3);
    EXPECT_EQ(zl->log.back().kind, "TriggerExit");
    EXPECT_EQ(zl->log.back().other, "<gone>");
}

// A ray that begins inside a collider has no surface point to report, so it yields its own origin,
// distance 0 and a normal opposite to its direction. The first three cases cover this, and the
// last two are ordinary hits from outside.
TEST(PhysicsSemantics, RayStartingInsideHitsAtDistanceZeroAgainstTheRay) {
    App app;
    Box("box", {0, 0}, {2, 2});
    Circle("circle", {10, 0}, 1);
    // Two directions are not unit vectors: (0, 2) must still give the normal (0, -1), and (1, 1)
    // gives -0.7071 on both axes. From outside, the box face at x = -1 is 4 from -5, and the
    // circle's edge at 9 is 4 from 5.
    struct Case {
        Vector2 origin, direction;
        const char* expect;
        float distance;
        Vector2 normal;
    } cases[] = {
        {{0.5f, 0.2f}, {1, 0}, "box", 0, {-1, 0}},
        {{0, 0}, {0, 2}, "box", 0, {0, -1}},
        {{10.2f, 0}, {1, 1}, "circle", 0, {-0.70710677f, -0.70710677f}},
        {{-5, 0}, {1, 0}, "box", 4, {-1, 0}},
        {{5, 0}, {1, 0}, "circle", 4, {-1, 0}},
    };
    for (const Case& c : cases) {
        RaycastHit2D hit = Physics2D::Raycast(c.origin, c.direction, 20);
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit.collider->gameObject()->name, c.expect);
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
        EXPECT_NEAR(hit.normal.x, c.normal.x, 1e-5f);
        EXPECT_NEAR(hit.normal.y, c.normal.y, 1e-5f);
        // The exact comparison is sound here, since the value is the literal 0 from the table and
        // not a computed one.
        if (c.distance == 0) {
            EXPECT_EQ(hit.point, c.origin);
            EXPECT_EQ(hit.fraction, 0.0f);
        }
    }
}

// One step is enough to read the effect from the velocity. The expected values contain no
// distance, although the body is 2 units from the centre: the force is applied at full magnitude.
TEST(PhysicsSemantics, PointEffectorPushesPullsAndDragsBodiesInside) {
    struct Case {
        float force, drag;
        Vector2 startVelocity;
        // With both set, the force acts before the drag: 10 * 0.02 = 0.2, divided by 1 + 0.02 * 5
        // = 1.1, gives about 0.182. The reverse order would give 0.2.
        float expectVx;
    } cases[] = {
        {-10, 0, {0, 0}, -10 * 0.02f},                    // attracts towards the centre (left of the body)
        {10, 0, {0, 0}, 10 * 0.02f},                      // pushes away
        {0, 5, {3, 0}, 3 / (1 + 0.02f * 5)},              // damped like Box2D's linear damping
        {10, 5, {0, 0}, (10 * 0.02f) / (1 + 0.02f * 5)},  // both, in Box2D's order
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("force " + std::to_string(c.force) + " drag " + std::to_string(c.drag));
        App app;
        Physics2D::SetGravity({0, 0});
        GameObject* field = Circle("field", {0, 0}, 5);
        auto* fc = field->GetComponent<Collider2D>();
        fc->SetIsTrigger(true);
        // The field acts through its collider, here a trigger that is also marked for use by the
        // effector, so bodies inside feel the force without bumping into it.
        fc->SetUsedByEffector(true);
        auto* effector = field->AddComponent<PointEffector2D>();
        effector->SetForceMagnitude(c.force);
        effector->SetDrag(c.drag);
        Rigidbody2D* inside = AddBody(Circle("inside", {2, 0}, 0.5f));
        inside->SetVelocity(c.startVelocity);
        // Has the same starting velocity but stands well beyond the field's radius of 5, so it
        // must keep that velocity unchanged.
        Rigidbody2D* outside = AddBody(Circle("outside", {20, 0}, 0.5f));
        outside->SetVelocity(c.startVelocity);
        // Lies inside the field too, but forces do not move kinematic bodies.
        Rigidbody2D* kinematic = AddBody(Circle("kinematic", {-2, 0}, 0.5f), RigidbodyType2D::Kinematic);
        Steps(app, 1);
        EXPECT_NEAR(inside->velocity().x, c.expectVx, 1e-6f);
        EXPECT_NEAR(inside->velocity().y, 0, 1e-6f);
        EXPECT_EQ(outside->velocity(), c.startVelocity);
        EXPECT_EQ(kinematic->velocity(), Vector2(0, 0));
        EXPECT_EQ(inside->drag(), 0.0f) << "the effector's drag lasts one step";
    }
}

// Fixes the exact step in which each event arrives, since game code can depend on it; a change in
// the order of work within a step would shift these counts.
TEST(PhysicsSemantics, ContactTimingIsPinned) {
    App app;
    Box("ground", {0, 0}, {10, 1});
    // A ball created resting on the ground reports enter after the very first step.
    GameObject* ball = Circle("ball", {0, 1.0f}, 0.5f);
    Rigidbody2D* rb = AddBody(ball);
    auto* log = ball->AddComponent<Recorder>();
    Steps(app, 1);
    EXPECT_EQ(log->Count("Enter"), 1);
    Steps(app, 5);
    // Launched upwards, it leaves the ground in the next step; Box2D's contact still holds the
    // overlap from the start of that step, so the exit comes one step later.
    rb->SetVelocity({0, 5});
    Steps(app, 1);
    // One step at 5 units/s, less a little gravity, lifts the ball by almost 0.1 to about 1.096.
    EXPECT_GT(rb->position().y, 1.05f);
    EXPECT_EQ(log->Count("Exit"), 0);
    EXPECT_EQ(log->log.back().kind, "Stay");
    Steps(app, 1);
    EXPECT_EQ(log->Count("Exit"), 1);
    // A code move away is seen at the start of the next step: the exit comes with it.
    Steps(app, 80);
    // The flight lasts about 2 * 5 / 9.81 = 1.02 s, or 51 steps, so the ball has landed again.
    ASSERT_EQ(log->Count("Enter"), 2);
    ball->transform()->SetPosition({0, 20, 0});
    Steps(app, 1);
    EXPECT_EQ(log->Count("Exit"), 2);
}

// ---- determinism ----

class LogAll : public Behaviour {
public:
    // Not owned. It must be set before the first callback, since Add writes through it without a
    // check, and the vector has to outlive the component's callbacks.
    std::vector<std::string>* out = nullptr;
    void OnCollisionEnter2D(const Collision2D& c) override { Add("E", c.collider); }
    void OnCollisionExit2D(const Collision2D& c) override { Add("X", c.collider); }
    void OnTriggerEnter2D(Collider2D* o) override { Add("TE", o); }
    void OnTriggerExit2D(Collider2D* o) override { Add("TX", o); }

private:
    // Starts each entry with the step number, so two logs differ if an event merely moves to
    // another step. A null collider, as after an object is freed, is written as "-".
    void Add(const char* kind, const Collider2D* o) {
        out->push_back(std::to_string(PhysicsWorld::Get()->stepCount()) + " " + gameObject()->name + " " +
                       kind + " " + (o ? o->gameObject()->name : "-"));
    }
};

// What two runs are compared by: the final poses as raw float bits and the callback log in order
// of arrival. Bits are stricter than float comparison, which treats 0 and -0 as equal.
struct RunResult {
    std::vector<uint32_t> bits;
    std::vector<std::string> log;
};

// Builds a scene that mixes resting, rolling, triggered, jointed and kinematic objects, runs it in
// an App of its own and returns the outcome. It takes no input and uses no random numbers, so two
// calls have to agree.
RunResult RunScene() {
    // Declared before app, so it is destroyed after it: the log that the components point to still
    // exists while the app is torn down.
    RunResult r;
    App app;
    std::vector<GameObject*> objects;
    objects.push_back(Box("ground", {0, 0}, {30, 1}));
    objects.push_back(Box("wall", {-8, 3}, {1, 6}));
    GameObject* zone = Box("zone", {4, 2}, {3, 3});
    zone->GetComponent<Collider2D>()->SetIsTrigger(true);
    objects.push_back(zone);
    // Odd indices make circles and even ones boxes, each a unit higher and 0.9 further right than
    // the last, so they land one after another. Spin grows with the index and is zero for the
    // first.
    for (int i = 0; i < 8; ++i) {
        GameObject* go = i % 2 ? Circle("c" + std::to_string(i), {-3.0f + i * 0.9f, 3.0f + i}, 0.45f)
                               : Box("b" + std::to_string(i), {-3.0f + i * 0.9f, 3.0f + i}, {0.8f, 0.8f});
        AddBody(go)->SetAngularVelocity(30.0f * i);
        objects.push_back(go);
    }
    GameObject* l = GameObject::Create("L");
    l->transform()->SetPosition({1, 8, 0});
    l->AddComponent<PolygonCollider2D>()->SetPoints(
        {{0, 0}, {2, 0}, {2, 0.6f}, {0.6f, 0.6f}, {0.6f, 2}, {0, 2}});
    AddBody(l);
    objects.push_back(l);
    GameObject* mover = Box("mover", {-7, 1.5f}, {1, 1});
    AddBody(mover, RigidbodyType2D::Kinematic)->SetUseFullKinematicContacts(true);
    // At 0.03 per step it travels 18 units in 600 steps, from -7 to 11, through the fallen objects
    // and the zone.
    mover->AddComponent<Mover>()->step = {0.03f, 0};
    objects.push_back(mover);
    GameObject* bob = Circle("bob", {6, 6}, 0.3f);
    AddBody(bob);
    auto* hinge = bob->AddComponent<HingeJoint2D>();
    // Hangs the bob from the world point (6 - 2, 6) = (4, 6).
    hinge->SetAnchor({-2, 0});
    objects.push_back(bob);
    // Attached once the scene is complete and in list order, so the order of receivers is the same
    // in each run.
    for (GameObject* go : objects) go->AddComponent<LogAll>()->out = &r.log;

    app.RunFrames(720);  // 12 s at 60 frames per second
    // 12 s divided by 0.02 s per step. A different count would mean that frame time is not turned
    // into fixed steps as the comparison assumes.
    EXPECT_EQ(PhysicsWorld::Get()->stepCount(), 600u);
    // Three words for each of the 14 objects, always in the same order, so an index in a mismatch
    // leads back to one object and one value.
    for (GameObject* go : objects) {
        Vector3 p = go->transform()->position();
        r.bits.push_back(std::bit_cast<uint32_t>(p.x));
        r.bits.push_back(std::bit_cast<uint32_t>(p.y));
        r.bits.push_back(std::bit_cast<uint32_t>(go->transform()->rotation()));
    }
    return r;
}

// The second scene runs in the same process as the first, so state left behind, or an order that
// follows memory addresses, can show up as a difference.
TEST(PhysicsSemantics, SameSceneTwiceGivesBitIdenticalPosesAndCallbacks) {
    RunResult first = RunScene();
    RunResult second = RunScene();
    EXPECT_GT(first.log.size(), 20u) << "the scene has contacts to compare";
    EXPECT_EQ(first.bits, second.bits);
    EXPECT_EQ(first.log, second.log);
}

TEST(PhysicsSemantics, ATriggerSwitchedOffAndOnBetweenStepsReportsWhatIsInsideAsEnteringAgain) {
    App app;
    GameObject* area = Circle("area", {0, 0}, 2);
    auto* circle = area->GetComponent<Collider2D>();
    circle->SetIsTrigger(true);
    GameObject* box = Box("box", {1, 0}, {1, 1});
    // The area has no body and the box is kinematic, so full contacts are what lets the trigger
    // notice the box.
    AddBody(box, RigidbodyType2D::Kinematic)->SetUseFullKinematicContacts(true);
    auto* log = area->AddComponent<Recorder>();
    Steps(app, 2);
    ASSERT_EQ(log->Count("TriggerEnter", "box"), 1);

    circle->SetEnabled(false);
    // When the next step begins, the collider looks just as it did before. The world must still
    // have noticed the gap and report the exit and the new enter in that one step.
    circle->SetEnabled(true);
    Steps(app, 1);
    EXPECT_EQ(log->Count("TriggerExit", "box"), 1);
    EXPECT_EQ(log->Count("TriggerEnter", "box"), 2);
    Steps(app, 1);
    EXPECT_EQ(log->Count("TriggerEnter", "box"), 2) << "only once";
}

}  // namespace
}  // namespace engine
