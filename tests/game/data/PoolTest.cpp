/*
 * Exercises Generic::ObjectPool through its hand-out and return cycle, looking both at the engine
 * objects and at the pool's two public lists. Entries sit in unusedObjects, inactive and parented
 * to the pivot; GetObject moves one to usedObjects, active and without a parent, and ReturnObject
 * reverses that. Each test builds its own pool on the fixture's App and pivot.
 */
#include <gtest/gtest.h>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "game/Data/GenericObjectPool.h"

using namespace Sparkwell::Data;
using engine::LogLevel;

namespace {

class Effect : public PooledObject {
public:
    int id = 0;
};

// next is static, so ids keep rising across templates and tests; the lambda can use it without a
// capture.
engine::Prefab EffectTemplate() {
    static int next = 0;
    return engine::Prefab{"Effect", [](engine::Transform* parent) {
                              auto* go = engine::GameObject::Create("Effect", parent);
                              go->AddComponent<Effect>()->id = ++next;
                              return go;
                          }};
}

class PoolTest : public ::testing::Test {
protected:
    // Must stay above holder: members are initialised in declaration order, and holder's object is
    // created while app exists.
    engine::App app;
    engine::GameObject* holder = engine::GameObject::Create("pool");
    // The true argument makes the search count inactive objects too; without it the idle entries
    // would be missed.
    size_t EffectCount() { return app.scene().FindObjectsOfType<Effect>(true).size(); }
};

}  // namespace

TEST_F(PoolTest, StartCountIsMadeIdleUnderThePivot) {
    Generic::ObjectPool<Effect> pool(EffectTemplate(), 10, holder->transform());
    EXPECT_EQ(pool.unusedObjects.size(), 10u);
    EXPECT_TRUE(pool.usedObjects.empty());
    EXPECT_EQ(EffectCount(), 10u);
    for (auto& e : pool.unusedObjects) {
        EXPECT_FALSE(e->gameObject()->activeSelf());
        EXPECT_EQ(e->transform()->parent(), holder->transform());
    }
}

TEST_F(PoolTest, HandedOutActiveAtTheRootAndGrowsByOneWhenEmpty) {
    Generic::ObjectPool<Effect> pool(EffectTemplate(), 10, holder->transform());
    std::vector<Effect*> got;
    for (int i = 0; i < 11; ++i) got.push_back(pool.GetObject());
    EXPECT_EQ(EffectCount(), 11u);
    EXPECT_TRUE(pool.unusedObjects.empty());
    EXPECT_EQ(pool.usedObjects.size(), 11u);
    for (Effect* e : got) {
        ASSERT_NE(e, nullptr);
        EXPECT_TRUE(e->gameObject()->activeSelf());
        EXPECT_EQ(e->transform()->parent(), nullptr);
    }
}

TEST_F(PoolTest, ReturnedEntriesComeBackInReturnOrder) {
    Generic::ObjectPool<Effect> pool(EffectTemplate(), 0, holder->transform());
    Effect* a = pool.GetObject();
    Effect* b = pool.GetObject();
    // b goes back first although a was handed out first, so a pool that reused the latest return
    // would fail here.
    pool.ReturnObject(b);
    pool.ReturnObject(a);
    EXPECT_FALSE(a->gameObject()->activeSelf());
    EXPECT_EQ(a->transform()->parent(), holder->transform());
    EXPECT_EQ(pool.GetObject(), b);
    EXPECT_EQ(pool.GetObject(), a);
    EXPECT_EQ(EffectCount(), 2u);
}

TEST_F(PoolTest, MisuseIsReportedAndTheListsStayConsistent) {
    Generic::ObjectPool<Effect> pool(EffectTemplate(), 1, holder->transform());
    Effect* e = pool.GetObject();
    pool.ReturnObject(e);
    engine::LogCapture log;
    pool.ReturnObject(e);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Returned object already in unused?"));
    EXPECT_EQ(pool.unusedObjects.size(), 1u);
    EXPECT_TRUE(pool.usedObjects.empty());

    Effect* stranger = engine::GameObject::Create("stranger")->AddComponent<Effect>();
    // An outsider is reported but still taken in: it is switched off, put under the pivot, and
    // unusedObjects goes from 1 to 2.
    pool.ReturnObject(stranger);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Returned object does not belong to this pool?"));
    EXPECT_EQ(pool.unusedObjects.size(), 2u);
    EXPECT_TRUE(pool.usedObjects.empty());
    EXPECT_FALSE(stranger->gameObject()->activeSelf());
    EXPECT_EQ(stranger->transform()->parent(), holder->transform());

    pool.ReturnObject(nullptr);
    EXPECT_EQ(pool.unusedObjects.size(), 2u);
}

TEST_F(PoolTest, TemplateWithoutThePooledTypeGivesNothing) {
    engine::Prefab bare{"Bare",
                        [](engine::Transform* parent) { return engine::GameObject::Create("bare", parent); }};
    engine::LogCapture log;
    // Neither of the two start clones has an Effect, so none is listed, and GetObject gives null
    // instead of an entry.
    Generic::ObjectPool<Effect> pool(bare, 2, holder->transform());
    EXPECT_TRUE(pool.unusedObjects.empty());
    EXPECT_EQ(pool.GetObject(), nullptr);
    EXPECT_TRUE(pool.usedObjects.empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Pool template Bare has no pooled component"));
}
