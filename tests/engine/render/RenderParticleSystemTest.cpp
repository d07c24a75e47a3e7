/*
 * Drives particle systems through an App by running a fixed number of frames of 1/60 s, then reads
 * back counts, states or particle copies. Most tests start from a helper that switches off
 * automatic play and emission, so that each particle comes from an explicit Emit or from a rate or
 * burst the test sets. Lifetimes are chosen against the frame count, so a count shows either
 * everything emitted or just the survivors.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"

using namespace engine;

namespace {
// A system that only emits when told to.
ParticleSystem* Burst(const char* name, Transform* parent = nullptr) {
    // By default a system starts by itself and emits 10 particles per second, which would blur the
    // exact counts. The settings are changed before any frame has run.
    auto* ps = GameObject::Create(name, parent)->AddComponent<ParticleSystem>();
    ps->main.playOnAwake = false;
    ps->main.loop = false;
    ps->emission.rateOverTime = 0;
    return ps;
}

// Looks at which side of each edge the point lies on. Accepting three signs of either kind makes
// the winding irrelevant, and the small tolerance lets points on an edge pass despite rounding.
bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    float d1 = Vector2::Cross(b - a, p - a), d2 = Vector2::Cross(c - b, p - b),
          d3 = Vector2::Cross(a - c, p - c);
    const float e = 1e-4f;
    return (d1 >= -e && d2 >= -e && d3 >= -e) || (d1 <= e && d2 <= e && d3 <= e);
}
}  // namespace

TEST(RenderParticleSystem, BurstOfEightyEmitsExactlyEightyAndStopsAfterItsLifetime) {
    App app;
    ParticleSystem* ps = Burst("LightUp");
    ps->main.duration = 0.3f;
    ps->main.startLifetime = 1;
    ps->Play();
    ps->Emit(80);
    app.RunFrames(1);
    EXPECT_EQ(ps->particleCount(), 80);
    EXPECT_TRUE(ps->isPlaying());
    // 51 frames so far. The duration of 0.3 s is long over, but living particles keep the system
    // playing.
    app.RunFrames(50);  // 0.85 s
    EXPECT_EQ(ps->particleCount(), 80) << "nothing else was emitted, nothing died early";
    EXPECT_TRUE(ps->isPlaying());
    // 63 frames in all, past the lifetime of 1 s. With no particle left the system stops without a
    // call to Stop.
    app.RunFrames(12);  // 1.05 s
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(ps->isStopped());
    EXPECT_FALSE(ps->IsAlive());
}

TEST(RenderParticleSystem, EmissionRateBurstsLoopingAndTheParticleCap) {
    App app;
    ParticleSystem* rate = Burst("Rate");
    rate->main.duration = 1;
    // Longer than the whole run, so no particle dies and the count equals the number emitted.
    rate->main.startLifetime = 10;
    rate->emission.rateOverTime = 30;
    rate->emission.bursts.push_back({0.5f, 7});
    rate->Play();

    ParticleSystem* looping = Burst("Loop");
    looping->main.loop = true;
    looping->main.duration = 0.5f;
    looping->main.startLifetime = 10;
    // A burst at time 0 fires at the start of each cycle.
    looping->emission.bursts.push_back({0, 5});
    looping->Play();

    ParticleSystem* capped = Burst("Capped");
    capped->main.maxParticles = 10;
    // The cap cuts 25 down to 10, and a negative count neither adds nor removes particles.
    capped->Emit(25);
    capped->Emit(-3);

    app.RunFrames(110);  // 1.83 s: cycles begin at 0, 0.5, 1 and 1.5
    EXPECT_NEAR(rate->particleCount(), 30 + 7, 1) << "30 per second for one second plus the burst";
    EXPECT_FALSE(rate->isEmitting());
    EXPECT_TRUE(rate->isPlaying()) << "a system keeps playing while its particles live";
    EXPECT_EQ(looping->particleCount(), 4 * 5) << "one burst per cycle of 0.5 s";
    EXPECT_EQ(capped->particleCount(), 10);
}

TEST(RenderParticleSystem, EmitterShapesPlaceParticlesOnTheirArea) {
    App app;
    GameObject* block = GameObject::Create("Block");
    block->transform()->SetPosition({10, 5});
    block->transform()->SetLocalRotation(90);

    ParticleSystem* box = Burst("Box", block->transform());
    // Positions and velocities are then kept in world coordinates and can be compared with the
    // block's place directly.
    box->main.simulationSpace = ParticleSystemSimulationSpace::World;
    box->shape.shapeType = ParticleSystemShapeType::Box;
    box->shape.scale = {3, 1, 0};
    box->main.startSpeed = 2;
    box->Emit(200);

    ParticleSystem* ring = Burst("Ring");
    ring->shape.shapeType = ParticleSystemShapeType::Circle;
    ring->shape.radius = 2;
    // Zero thickness puts the particles on the rim, so their distance from the centre is the
    // radius itself and not anything up to it.
    ring->shape.radiusThickness = 0;
    ring->main.startSpeed = 1;
    ring->Emit(100);

    auto tri = std::make_shared<Mesh>();
    tri->SetVertices({{0, 0}, {4, 0}, {0, 2}, {10, 10}, {11, 10}, {10, 10.0001f}});
    // The areas are 4 and about 0.00005. Choosing triangles by area makes a hit on the second very
    // unlikely in 200 tries, while an even choice would send about half of them there.
    ASSERT_TRUE(tri->SetTriangles({0, 1, 2, 3, 4, 5}));  // the second triangle has almost no area
    ParticleSystem* meshPs = Burst("Mesh");
    meshPs->shape.shapeType = ParticleSystemShapeType::Mesh;
    meshPs->shape.mesh = tri;
    meshPs->Emit(200);

    std::vector<Particle> ps;
    box->GetParticles(ps);
    for (const Particle& p : ps) {
        // The box is turned by 90 degrees with its block: 1 wide, 3 high, around (10, 5).
        EXPECT_LE(std::fabs(p.position.x - 10), 0.5f + 1e-4f);
        EXPECT_LE(std::fabs(p.position.y - 5), 1.5f + 1e-4f);
        EXPECT_NEAR(Vector2(p.velocity).magnitude(), 2, 1e-4f);
    }
    // The vector is refilled, not appended to; leftovers from the box would fail the ring checks.
    ring->GetParticles(ps);
    for (const Particle& p : ps) {
        EXPECT_NEAR(Vector2(p.position).magnitude(), 2, 1e-3f);
        // Circles emit outwards.
        EXPECT_NEAR(Vector2::Dot(Vector2(p.velocity), Vector2(p.position).normalized()), 1, 1e-3f);
    }
    meshPs->GetParticles(ps);
    for (const Particle& p : ps) EXPECT_TRUE(InTriangle(p.position, {0, 0}, {4, 0}, {0, 2}));

    tri->SetVertices({{0, 0}, {1, 0}});  // now the triangles name vertices that are gone
    meshPs->Emit(5);
    // All five are still emitted, 200 + 5; where they land is not checked.
    EXPECT_EQ(meshPs->particleCount(), 205);
}

TEST(RenderParticleSystem, ParticlesAndCustomDataCanBeReadAndWritten) {
    App app;
    ParticleSystem* ps = Burst("Follow");
    ps->main.startSpeed = 0;
    ps->Emit(3);
    std::vector<Particle> parts;
    std::vector<Vector4> custom;
    ASSERT_EQ(ps->GetParticles(parts), 3);
    ASSERT_EQ(ps->GetCustomParticleData(custom, ParticleSystemCustomData::Custom1), 3);
    // Each particle and its custom data carry the same number in x, so a mix-up after a removal
    // shows.
    for (int i = 0; i < 3; ++i) {
        parts[i].position = {static_cast<float>(i), 0, 0};
        // Lifetimes of 0.5, 1.5 and 2.5 s: after 0.75 s only the first has run out.
        parts[i].remainingLifetime = 0.5f + i;  // the first dies first
        custom[i] = {static_cast<float>(i), 0, 0, 7};
    }
    parts[2].startColor = Color::red();
    // The vectors hold copies, so the edits count only once they are written back.
    ps->SetParticles(parts);
    ps->SetCustomParticleData(custom, ParticleSystemCustomData::Custom1);
    app.RunFrames(45);  // 0.75 s: particle 0 is gone

    ASSERT_EQ(ps->GetParticles(parts), 2);
    ps->GetCustomParticleData(custom, ParticleSystemCustomData::Custom1);
    // The survivors close the gap and keep their order, so index 0 now holds the former particle
    // 1.
    EXPECT_FLOAT_EQ(parts[0].position.x, 1);
    EXPECT_EQ(custom[0], Vector4(1, 0, 0, 7)) << "custom data follows its particle";
    EXPECT_EQ(parts[1].startColor, Color::red());
    EXPECT_EQ(custom[1], Vector4(2, 0, 0, 7));

    // Writing a shorter list drops the particles beyond its end.
    parts.resize(1);
    ps->SetParticles(parts);
    EXPECT_EQ(ps->particleCount(), 1);
}

TEST(RenderParticleSystem, StopAndPlayReachChildSystems) {
    App app;
    ParticleSystem* parent = Burst("Trail");
    ParticleSystem* child = Burst("Sparks", parent->transform());
    for (ParticleSystem* p : {parent, child}) {
        p->main.loop = true;
        p->main.startLifetime = 5;
    }
    // No frame runs in this test: Play, Stop and Emit have to take effect within the call.
    parent->Play();
    EXPECT_TRUE(child->isPlaying());
    parent->Emit(5);
    child->Emit(5);
    parent->Stop(true, ParticleSystemStopBehavior::StopEmitting);
    EXPECT_FALSE(child->isPlaying());
    EXPECT_EQ(child->particleCount(), 5) << "stopping emission keeps the live particles";
    EXPECT_TRUE(parent->IsAlive());
    // With false the call stays on this system, and the child remains stopped.
    parent->Play(false);
    EXPECT_FALSE(child->isPlaying());
    parent->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_FALSE(parent->IsAlive());
    EXPECT_EQ(child->particleCount(), 0);
}

TEST(RenderParticleSystem, TimeSourceAndGravity) {
    struct Case {
        bool unscaled;
        float timeScale;
        bool ages;
    };
    // A time scale of 0 freezes a system on scaled time, while one on unscaled time ages as usual.
    for (Case c : {Case{false, 1, true}, Case{false, 0, false}, Case{true, 0, true}}) {
        App app;
        Time::SetTimeScale(c.timeScale);
        ParticleSystem* ps = Burst("Fall");
        ps->main.useUnscaledTime = c.unscaled;
        ps->main.startSpeed = 0;
        ps->main.startLifetime = 2;
        ps->main.gravityModifier = 1;
        ps->Emit(1);
        app.RunFrames(30);
        std::vector<Particle> parts;
        ASSERT_EQ(ps->GetParticles(parts), 1);
        // 30 frames are 0.5 s, so gravity alone gives -9.81 * 0.5 = -4.905, and 1.5 s of the 2 s
        // lifetime remain.
        float expected = c.ages ? -9.81f * 0.5f : 0;
        EXPECT_NEAR(parts[0].velocity.y, expected, 1e-3f)
            << "unscaled " << c.unscaled << " scale " << c.timeScale;
        EXPECT_NEAR(parts[0].remainingLifetime, c.ages ? 1.5f : 2.0f, 1e-3f);
    }
}

TEST(RenderParticleSystem, PlayOnAwakeStartsWhenTheObjectBecomesActive) {
    App app;
    GameObject* go = GameObject::Create("Ambient");
    // Done before the component is added, so that it cannot start at once. The helper is not used
    // here because it turns playOnAwake off.
    go->SetActive(false);
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->main.startLifetime = 1;
    app.RunFrames(5);
    EXPECT_FALSE(ps->isPlaying());
    go->SetActive(true);
    app.RunFrames(30);
    EXPECT_TRUE(ps->isPlaying());
    // 30 frames are 0.5 s, and 0.5 * 10 = 5.
    EXPECT_NEAR(ps->particleCount(), 5, 1) << "the default rate is 10 per second";
    go->SetActive(false);
    EXPECT_EQ(ps->particleCount(), 0) << "deactivation clears";
}

// A pooled effect keeps its emitter between plays; the mesh it emitted from may be freed and a new
// one built at the same address with the same number of edits. The second mesh must get its own table.
TEST(RenderParticleSystem, AMeshBuiltWhereAFreedOneLivedGetsItsOwnAreaTable) {
    App app;
    ParticleSystem* ps = Burst("LightUp");
    ps->shape.shapeType = ParticleSystemShapeType::Mesh;
    // Both meshes are built in this one buffer, which guarantees the equal address that the heap
    // could not promise.
    alignas(Mesh) unsigned char storage[sizeof(Mesh)];
    // The deleter does nothing because the buffer owns the memory; the test ends each mesh by
    // calling its destructor.
    auto inPlace = [&](Mesh* m) { return std::shared_ptr<Mesh>(m, [](Mesh*) {}); };

    // Four triangles, only the last with area.
    Mesh* old = new (storage) Mesh();
    old->SetVertices({{0, 0}, {0, 0}, {0, 0}, {50, 50}, {60, 50}, {50, 60}});
    ASSERT_TRUE(old->SetTriangles({0, 1, 2, 0, 1, 2, 0, 1, 2, 3, 4, 5}));
    ps->shape.mesh = inPlace(old);
    // Makes the system work out the areas of the first mesh, where just the fourth triangle can be
    // chosen.
    ps->Emit(10);
    // The emitter lets go before the mesh is destroyed, so it never holds a dead one.
    ps->shape.mesh.reset();
    old->~Mesh();

    // Same address, same count of edits, one triangle.
    Mesh* fresh = new (storage) Mesh();
    ASSERT_EQ(static_cast<void*>(fresh), static_cast<void*>(storage));
    // Again six vertices, one SetVertices and one SetTriangles. Areas kept from the first mesh
    // would pick a fourth triangle, which this one does not have.
    fresh->SetVertices({{0, 0}, {4, 0}, {0, 2}, {0, 0}, {0, 0}, {0, 0}});
    ASSERT_TRUE(fresh->SetTriangles({0, 1, 2}));
    ps->shape.mesh = inPlace(fresh);
    // Removes the ten particles around (50, 50), which would upset both the count and the triangle
    // check.
    ps->Clear();
    ps->Emit(100);
    std::vector<Particle> out;
    ps->GetParticles(out);
    ASSERT_EQ(out.size(), 100u);
    for (const Particle& p : out) EXPECT_TRUE(InTriangle(p.position, {0, 0}, {4, 0}, {0, 2}));
    // The system lives as long as the App, which outlasts the buffer, so the reference is dropped
    // here.
    ps->shape.mesh.reset();
    fresh->~Mesh();
}
