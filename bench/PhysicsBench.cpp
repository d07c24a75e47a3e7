// Physics step cost: a level-sized world (30 mixed bodies, the player's circle, 5 kinematic movers) run
// by PhysicsWorld, with and without the full-kinematic-contact pass, against the same world on bare
// Box2D. Each iteration runs 300 steps from a freshly built scene; "step" is the time per step.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace {

using namespace engine;

// 300 steps of 0.02 s simulate 6 seconds, in which the movers turn back twice, at steps 100 and
// 200.
constexpr int kSteps = 300;
constexpr float kDt = 0.02f;

enum class Shape { Box, Circle, L };
// One neutral description of a body, read by both the engine run and the bare Box2D run so that
// the two worlds stay alike.
struct BodyDesc {
    Shape shape;
    // An L ignores size and takes its outline from kLPath.
    Vector2 pos, size;  // size: box extent, circle radius in x
    RigidbodyType2D type;
    Vector2 velocity;
    float gravityScale = 1;
};

// Counter-clockwise outline with the body origin at its outer corner, so the centre of mass is not
// at the origin. The two quads in BM_BareBox2DStep cover the same area and must change together
// with it.
const std::vector<Vector2> kLPath = {{0, 0}, {1.2f, 0}, {1.2f, 0.4f}, {0.4f, 0.4f}, {0.4f, 1.2f}, {0, 1.2f}};

std::vector<BodyDesc> Scene() {
    std::vector<BodyDesc> s;
    // The floor's top lies at y = 0, and the inner faces of the two walls at x = -19.5 and 19.5,
    // which keeps the bodies in a closed pit.
    s.push_back({Shape::Box, {0, -0.5f}, {40, 1}, RigidbodyType2D::Static, {}});
    s.push_back({Shape::Box, {-20, 10}, {1, 20}, RigidbodyType2D::Static, {}});
    s.push_back({Shape::Box, {20, 10}, {1, 20}, RigidbodyType2D::Static, {}});
    for (int i = 0; i < 30; ++i) {
        // Ten columns by three rows; the integer division i / 10 picks the row. For i = 13 that is
        // column 3, row 1, so the body starts at (-4.2, 5.5), and 13 % 3 = 1 makes it a circle.
        Vector2 p{-12 + (i % 10) * 2.6f, 3 + (i / 10) * 2.5f};
        Shape shape = i % 3 == 0 ? Shape::Box : (i % 3 == 1 ? Shape::Circle : Shape::L);
        s.push_back({shape,
                     p,
                     shape == Shape::Circle ? Vector2{0.45f, 0} : Vector2{1, 1},
                     RigidbodyType2D::Dynamic,
                     {}});
    }
    // The player's circle starts already moving and falls with 5.625 times normal gravity.
    s.push_back({Shape::Circle, {0, 12}, {0.5f, 0}, RigidbodyType2D::Dynamic, {7.2f, 18}, 3.75f * 1.5f});
    // The movers form a rising staircase, from (-15, 0.25) for k = 0 to (13, 6.25) for k = 4.
    for (int k = 0; k < 5; ++k)
        s.push_back(
            {Shape::Box, {-15 + k * 7.0f, 0.25f + k * 1.5f}, {2, 0.5f}, RigidbodyType2D::Kinematic, {}});
    return s;
}

// The movers sweep sideways and turn back every 100 steps.
Vector2 MoverVelocity(int k, int step) { return {((step / 100) % 2 ? -2.0f : 2.0f) * (k % 2 ? -1 : 1), 0}; }

// Gives each body a receiver for collision events, so the engine runs carry callbacks that the
// bare Box2D run does not have.
struct Counter : Behaviour {
    int events = 0;
    void OnCollisionEnter2D(const Collision2D&) override { ++events; }
    void OnCollisionStay2D(const Collision2D&) override { ++events; }
};

// Shared body of both engine benchmarks; the flag reaches only the kinematic movers and is the
// sole difference between them.
void RunEngine(benchmark::State& state, bool fullKinematicContacts) {
    for (auto _ : state) {
        // Building the scene is kept out of the timing, and each iteration starts from the same
        // state instead of from bodies already at rest.
        state.PauseTiming();
        auto app = std::make_unique<App>();
        std::vector<Rigidbody2D*> movers;
        for (const BodyDesc& b : Scene()) {
            GameObject* go = GameObject::Create("body");
            go->transform()->SetPosition(b.pos);
            if (b.shape == Shape::Box) go->AddComponent<BoxCollider2D>()->SetSize(b.size);
            if (b.shape == Shape::Circle) go->AddComponent<CircleCollider2D>()->SetRadius(b.size.x);
            if (b.shape == Shape::L) go->AddComponent<PolygonCollider2D>()->SetPoints(kLPath);
            go->AddComponent<Counter>();
            // Static bodies get a collider but no Rigidbody2D.
            if (b.type == RigidbodyType2D::Static) continue;
            auto* rb = go->AddComponent<Rigidbody2D>();
            rb->SetBodyType(b.type);
            rb->SetVelocity(b.velocity);
            rb->SetGravityScale(b.gravityScale);
            if (b.type == RigidbodyType2D::Kinematic) {
                rb->SetUseFullKinematicContacts(fullKinematicContacts);
                movers.push_back(rb);
            }
        }
        // Looked up anew in each iteration, because the App is rebuilt each time.
        PhysicsWorld* world = PhysicsWorld::Get();
        state.ResumeTiming();
        for (int step = 0; step < kSteps; ++step) {
            // Targets are set before the step that should carry them out. A mover advances 2 *
            // 0.02 = 0.04 units per step, or 4 units before it turns. For k = 1 at step 150 the
            // turn gives -2 and the odd k flips it to +2, so neighbours move in opposite
            // directions.
            for (size_t k = 0; k < movers.size(); ++k)
                movers[k]->MovePosition(movers[k]->position() +
                                        MoverVelocity(static_cast<int>(k), step) * kDt);
            world->FixedStep(kDt);
        }
        state.PauseTiming();
        // Destroyed by hand while the clock is stopped; left to the end of the scope, the teardown
        // would be timed.
        app.reset();
        state.ResumeTiming();
    }
    // The rate counts 300 steps for each iteration, and the inversion turns steps per second into
    // seconds per step: an iteration of 30 ms reports 100 microseconds.
    state.counters["step"] = benchmark::Counter(
        kSteps, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_PhysicsWorldStep(benchmark::State& state) { RunEngine(state, false); }
void BM_PhysicsWorldStepFullKinematicContacts(benchmark::State& state) { RunEngine(state, true); }

// The same bodies, shapes and masses on a bare b2World, movers driven by velocity.
void BM_BareBox2DStep(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<b2World>(b2Vec2(0, -9.81f));
        std::vector<b2Body*> movers;
        for (const BodyDesc& b : Scene()) {
            b2BodyDef def;
            def.type = b.type == RigidbodyType2D::Static
                           ? b2_staticBody
                           : (b.type == RigidbodyType2D::Kinematic ? b2_kinematicBody : b2_dynamicBody);
            def.position = {b.pos.x, b.pos.y};
            def.linearVelocity = {b.velocity.x, b.velocity.y};
            def.gravityScale = b.gravityScale;
            def.angularDamping = 0.05f;
            b2Body* body = world->CreateBody(&def);
            b2FixtureDef fd;
            fd.density = 1;
            fd.friction = 0.4f;  // a collider's default material
            if (b.shape == Shape::Box) {
                b2PolygonShape box;
                // SetAsBox takes half extents, hence the division by 2.
                box.SetAsBox(b.size.x / 2, b.size.y / 2);
                // CreateFixture copies the shape, so a local one that ends with this block is
                // enough.
                fd.shape = &box;
                body->CreateFixture(&fd);
            } else if (b.shape == Shape::Circle) {
                b2CircleShape circle;
                circle.m_radius = b.size.x;
                fd.shape = &circle;
                body->CreateFixture(&fd);
            } else {
                // A Box2D polygon must be convex, so the L is split into a 1.2 x 0.4 bar and a 0.4
                // x 0.8 upright.
                const b2Vec2 a[4] = {{0, 0}, {1.2f, 0}, {1.2f, 0.4f}, {0, 0.4f}};
                const b2Vec2 c[4] = {{0, 0.4f}, {0.4f, 0.4f}, {0.4f, 1.2f}, {0, 1.2f}};
                b2PolygonShape pa, pc;
                pa.Set(a, 4);
                pc.Set(c, 4);
                fd.shape = &pa;
                body->CreateFixture(&fd);
                fd.shape = &pc;
                body->CreateFixture(&fd);
            }
            if (b.type == RigidbodyType2D::Dynamic) {  // mass 1, as Rigidbody2D has by default
                b2MassData md;
                body->GetMassData(&md);
                float cc = b2Dot(md.center, md.center);
                // Box2D gives and takes inertia about the body origin. The offset term is removed
                // to get the value about the centre of mass, the rest is scaled to mass 1, and the
                // offset is added back for that mass. A circle of radius 0.45 centred on its
                // origin ends with 0.45 * 0.45 / 2 = 0.10125. This must come before md.mass is
                // overwritten.
                md.I = (md.I - md.mass * cc) / md.mass + cc;
                md.mass = 1;
                body->SetMassData(&md);
            }
            if (b.type == RigidbodyType2D::Kinematic) movers.push_back(body);
        }
        state.ResumeTiming();
        for (int step = 0; step < kSteps; ++step) {
            for (size_t k = 0; k < movers.size(); ++k) {
                Vector2 v = MoverVelocity(static_cast<int>(k), step);
                // Velocity moves a kinematic body by the same 0.04 units per step that the engine
                // run asks for through MovePosition.
                movers[k]->SetLinearVelocity({v.x, v.y});
            }
            // 8 velocity and 3 position iterations; changing them changes the baseline.
            world->Step(kDt, 8, 3);
        }
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
    // Same formula as in RunEngine, so the "step" figures compare directly.
    state.counters["step"] = benchmark::Counter(
        kSteps, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// On a shared machine the minimum over repetitions is the figure least disturbed by other load.
double Min(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

// The "min" row appears only when the benchmark is run with repetitions.
BENCHMARK(BM_BareBox2DStep)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", Min);
BENCHMARK(BM_PhysicsWorldStep)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", Min);
BENCHMARK(BM_PhysicsWorldStepFullKinematicContacts)
    ->Unit(benchmark::kMicrosecond)
    ->ComputeStatistics("min", Min);

}  // namespace
