/*
 * Checks how transforms, active flags and scene loading behave once objects are linked into a
 * hierarchy. Each test starts with its own App and then builds a small tree with
 * GameObject::Create, passing a parent transform where one is wanted. Changes are made on the
 * parent or root and read back on the child, since the child's world pose and active state derive
 * from both. The scene tests also step frames by hand, so that loading advances at known points.
 */
#include <gtest/gtest.h>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"

using namespace engine;

TEST(EngineTransform, WorldAndLocalConversionsThroughAHierarchy) {
    App app;
    auto* parent = GameObject::Create("parent");
    parent->transform()->SetLocalPosition({10, 0, 0});
    parent->transform()->SetLocalRotation(90);
    parent->transform()->SetLocalScale({2, 2, 1});
    auto* child = GameObject::Create("child", parent->transform());
    child->transform()->SetLocalPosition({1, 0, 0});
    // The parent's scale is applied first, then its rotation, then its position: (1, 0) becomes
    // (2, 0), then (0, 2), then (10, 2).
    Vector3 p = child->transform()->position();
    EXPECT_NEAR(p.x, 10, 1e-5);
    EXPECT_NEAR(p.y, 2, 1e-5);
    EXPECT_NEAR(child->transform()->rotation(), 90, 1e-5);
    // The same steps undone in reverse order: (10, 2) becomes (0, 2), then (2, 0), then (1, 0).
    Vector3 back = parent->transform()->InverseTransformPoint(p);
    EXPECT_NEAR(back.x, 1, 1e-5);
    EXPECT_NEAR(back.y, 0, 1e-5);
    // Re-parenting keeps the world pose.
    child->transform()->SetParent(nullptr);
    EXPECT_NEAR(child->transform()->position().y, 2, 1e-5);
    EXPECT_NEAR(child->transform()->lossyScale().x, 2, 1e-5);
    // Attaching again must recompute the local position from the kept world pose, which gives back
    // the 1 set at the start.
    child->transform()->SetParent(parent->transform());
    EXPECT_NEAR(child->transform()->localPosition().x, 1, 1e-5);
    // Moving the parent moves the child and bumps its version.
    uint64_t v = child->transform()->version();
    // Only the parent is touched, so the child's version can rise only if the change is passed
    // down the tree.
    parent->transform()->SetPosition({0, 0, 0});
    EXPECT_GT(child->transform()->version(), v);
    EXPECT_NEAR(child->transform()->position().x, 0, 1e-5);
}

TEST(EngineTransform, SiblingOrderFindAndCycleGuard) {
    App app;
    auto* root = GameObject::Create("root");
    auto* a = GameObject::Create("a", root->transform());
    auto* b = GameObject::Create("b", root->transform());
    GameObject::Create("deep", b->transform());
    EXPECT_EQ(b->transform()->GetSiblingIndex(), 1);
    b->transform()->SetAsFirstSibling();
    EXPECT_EQ(root->transform()->GetChild(0), b->transform());
    // Find follows the path one name at a time from root, so the same leaf name under the wrong
    // branch gives null on the next line.
    EXPECT_EQ(root->transform()->Find("b/deep")->gameObject()->name, "deep");
    EXPECT_EQ(root->transform()->Find("a/deep"), nullptr);
    root->transform()->SetParent(a->transform());  // would be a cycle: refused
    EXPECT_EQ(root->transform()->parent(), nullptr);
}

TEST(EngineScene, ActiveStateFollowsTheHierarchy) {
    App app;
    struct Flag : Behaviour {
        int enables = 0, disables = 0;
        void OnEnable() override { ++enables; }
        void OnDisable() override { --disables; }
    };
    auto* root = GameObject::Create("root");
    auto* child = GameObject::Create("child", root->transform());
    auto* f = child->AddComponent<Flag>();
    root->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    // The child's own flag stays set while its parent is off, which is what lets it come back when
    // the root is switched on again.
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(f->isActiveAndEnabled());
    root->SetActive(true);
    // One call came when the component was added to an active object, the other when the root was
    // switched on again.
    EXPECT_EQ(f->enables, 2);
    EXPECT_EQ(f->disables, -1);
    EXPECT_EQ(app.scene().FindObjectsOfType<Flag>().size(), 1u);
    root->SetActive(false);
    // Objects that are inactive through a parent are left out of the search unless true is passed,
    // as below.
    EXPECT_EQ(app.scene().FindObjectsOfType<Flag>().size(), 0u);
    EXPECT_EQ(app.scene().FindObjectsOfType<Flag>(true).size(), 1u);
}

TEST(EngineScene, SceneLoadKeepsOnlyPersistentObjectsAndWaitsForActivation) {
    App app;
    int built = 0;
    App::RegisterScene("Game", [&] {
        ++built;
        GameObject::Create("fromGame");
    });
    auto* keep = GameObject::Create("keep");
    DontDestroyOnLoad(keep);
    // The Ref is kept to see the object's end: it tests false once the scene change has destroyed
    // the object.
    Ref<GameObject> gone = GameObject::Create("gone");
    auto op = app.LoadSceneAsync("Game");
    op->allowSceneActivation = false;
    app.RunFrames(5);
    EXPECT_EQ(built, 0);
    // While activation is held back, progress stops at 0.9 however many frames run, and the
    // scene's builder is not called.
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    op->allowSceneActivation = true;
    // Once activation is allowed, a single frame has to build the scene, drop the old objects and
    // finish the operation.
    app.RunFrames(1);
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(built, 1);
    EXPECT_FALSE(gone);
    EXPECT_NE(app.scene().Find("keep"), nullptr);
    EXPECT_NE(app.scene().Find("fromGame"), nullptr);
    EXPECT_EQ(app.activeSceneName(), "Game");
}
