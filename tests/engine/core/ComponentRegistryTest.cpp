/*
 * Checks the scene's type queries against a plain scan of the objects the test has made, step by
 * step, while objects are created, disabled, moved, and destroyed. The scan is the reference: it
 * walks the test's own list of Refs, so it does not depend on the lists the scene keeps. A second
 * test follows the choice of main camera through similar changes. The last one counts operations,
 * not time, to show that teardown cost grows in step with the number of objects.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"

using namespace engine;

namespace {

// A query for Tracked must also find TrackedSub, which derives from it, and must pass over Other.
struct Tracked : Behaviour {};
struct TrackedSub : Tracked {};
struct Other : Behaviour {};

// What a full scan finds: objects in creation order, then their components, live and (unless
// includeInactive) in active objects.
std::vector<Tracked*> Scan(const std::vector<Ref<GameObject>>& created, bool includeInactive) {
    std::vector<Tracked*> out;
    for (const auto& ref : created) {
        GameObject* go = ref.get();
        // A Ref reads null once its object is gone. An object already given to Destroy still
        // exists until the frame ends, so it has to be skipped by its flag.
        if (!go || go->destroyRequested() || (!includeInactive && !go->activeInHierarchy())) continue;
        for (auto& c : go->components())
            if (auto* t = dynamic_cast<Tracked*>(c.get()); t && !c->destroyRequested()) out.push_back(t);
    }
    return out;
}

// Makes and destroys objects from inside Update, as game code does.
struct Churn : Behaviour {
    std::vector<Ref<GameObject>>* created = nullptr;
    // Held as a Ref because Update looks at it again a frame after destroying it, when a raw
    // pointer would dangle.
    Ref<GameObject> victim;
    int frames = 0;
    void Update() override {
        ++frames;
        if (frames == 1) {
            GameObject* go = GameObject::Create("spawned");
            go->AddComponent<TrackedSub>();
            created->push_back(go);
            if (victim) Destroy(victim.get());
        }
        // By the second frame the victim's Ref reads null. The last entry in created is still the
        // object spawned in frame 1, as nothing was added in between.
        if (frames == 2 && victim == nullptr) {
            // Mid-frame, before the destroy takes effect, a new one is already found.
            created->back()->AddComponent<Tracked>();
        }
    }
};

TEST(ComponentRegistry, FindsWhatAFullScanFindsThroughCreationDisablingReparentingAndDestruction) {
    App app;
    std::vector<Ref<GameObject>> created;
    // Objects are appended as they are made, which gives Scan the creation order it relies on.
    auto make = [&](const std::string& name, Transform* parent = nullptr) {
        GameObject* go = GameObject::Create(name, parent);
        created.push_back(go);
        return go;
    };
    auto check = [&](const char* step) {
        Scene& s = app.scene();
        // Comparing whole vectors checks the order as well as the contents.
        EXPECT_EQ(s.FindObjectsOfType<Tracked>(), Scan(created, false)) << step;
        EXPECT_EQ(s.FindObjectsOfType<Tracked>(true), Scan(created, true)) << step << " (inactive too)";
        std::vector<Tracked*> all = Scan(created, false);
        EXPECT_EQ(s.FindObjectOfType<Tracked>(), all.empty() ? nullptr : all.front()) << step;
    };
    GameObject* a = make("a");
    a->AddComponent<Tracked>();
    GameObject* b = make("b", a->transform());
    b->AddComponent<Other>();
    b->AddComponent<TrackedSub>();
    GameObject* c = make("c");
    c->AddComponent<Tracked>();
    check("first query");
    GameObject* d = make("d");
    d->AddComponent<TrackedSub>();
    a->AddComponent<Tracked>();  // an older object gains one: it goes before b's
    check("added later");
    b->SetActive(false);
    check("child disabled");
    // c stays active itself but now hangs below b, which is off, so the active-only query must
    // drop it while the inactive one keeps it.
    c->transform()->SetParent(b->transform(), false);
    check("re-parented under a disabled object");
    b->SetActive(true);
    // The chain is now a, b, c, so switching off a hides all three and leaves d's component as the
    // only active match.
    a->SetActive(false);
    check("parent disabled");
    a->SetActive(true);
    // a holds two Tracked by now, so one remains. No frame runs before the check: the query must
    // leave out the other as soon as it is given to Destroy.
    Destroy(a->GetComponent<Tracked>());
    check("component given to Destroy");
    auto* churn = make("churn")->AddComponent<Churn>();
    churn->created = &created;
    churn->victim = c;
    app.Step(1.0 / 60);
    check("after a frame that made and destroyed objects");
    app.Step(1.0 / 60);
    check("after a component added from Update");
    DestroyImmediate(b);
    check("subtree destroyed at once");
    for (int i = 0; i < 40; ++i) make("bulk")->AddComponent<Tracked>();
    // Counts back from the end of the list, so the last 30 of the 40 bulk objects go and 10 stay.
    for (int i = 0; i < 30; ++i) Destroy(created[created.size() - 1 - i].get());
    app.Step(1.0 / 60);
    check("many destroyed: the lists close up");
}

TEST(ComponentRegistry, MainCameraFollowsTagsEnablingAndDestruction) {
    App app;
    GameObject* first = GameObject::Create("first");
    auto* low = first->AddComponent<Camera>();
    low->depth = -1;
    GameObject* second = GameObject::Create("second");
    second->tag = "MainCamera";
    auto* tagged = second->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), tagged);
    tagged->SetEnabled(false);
    // With the tagged camera off, an untagged one is accepted as the main camera.
    EXPECT_EQ(Camera::main(), low);
    tagged->SetEnabled(true);
    EXPECT_EQ(Camera::main(), tagged);
    second->tag = "Untagged";
    EXPECT_EQ(Camera::main(), low) << "the kept camera's tag is checked on every use";
    second->tag = "MainCamera";
    EXPECT_EQ(Camera::main(), tagged);
    second->SetActive(false);
    EXPECT_EQ(Camera::main(), low);
    second->SetActive(true);
    Destroy(second);
    EXPECT_EQ(Camera::main(), low) << "given to Destroy, it is no longer main";
    app.Step(1.0 / 60);
    EXPECT_EQ(Camera::main(), low);
}

// Work counted by the scene's lists and the physics world while n bodies under one root are built
// and torn down: linear costs give about 4x for 4x the bodies, quadratic ones 16x.
uint64_t BuildAndTearDown(int n) {
    App app;
    GameObject* root = GameObject::Create("level");
    for (int i = 0; i < n; ++i) {
        GameObject* go = GameObject::Create("block", root->transform());
        // Rows of 100 spaced 3 units apart, so 2000 blocks fill 20 rows.
        go->transform()->SetPosition({static_cast<float>(i % 100) * 3, static_cast<float>(i / 100) * 3});
        go->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
        go->AddComponent<BoxCollider2D>();
        go->AddComponent<Tracked>();
        GameObject::Create("outline", go->transform())->AddComponent<Other>();
    }
    app.scene().FindObjectsOfType<Tracked>();  // the registry keeps a list from here on
    app.Step(1.0 / 60);
    PhysicsWorld* world = PhysicsWorld::Get();
    // Read after building, so the difference returned covers the teardown, its frame and the
    // closing query.
    const uint64_t before = app.scene().teardownOperations() + app.scene().registry().operations() +
                            world->bookkeepingOperations();
    Destroy(root);
    app.Step(1.0 / 60);
    EXPECT_EQ(app.scene().FindObjectsOfType<Tracked>().size(), 0u);
    return app.scene().teardownOperations() + app.scene().registry().operations() +
           world->bookkeepingOperations() - before;
}

TEST(ComponentRegistry, TeardownWorkGrowsLinearlyWithTheObjects) {
    const uint64_t small = BuildAndTearDown(500), large = BuildAndTearDown(2000);
    // Without any counted work the ratio below would mean nothing.
    ASSERT_GT(small, 0u);
    EXPECT_LT(static_cast<double>(large) / static_cast<double>(small), 6.0) << small << " vs " << large;
}

}  // namespace
