/*
 * Pins down how each singleton base finds, makes or refuses its instance. SingletonCreate builds
 * an object on first access, SingletonLoad clones a registered template, SingletonScene accepts
 * only what is in the scene, SingletonAsset loads data without a scene object, the plain Singleton
 * searches and then creates, and the ZarvoSupport one adds a quitting state. Tests that need a
 * scene start their own App. The asset and service probes keep static state that outlives an App,
 * so their tests reset it first.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "game/HyperCasual/ZarvoSupport/Singleton.h"
#include "game/Singletons/ActionRunner.h"
#include "game/Singletons/Singleton.h"
#include "game/Singletons/SingletonAsset.h"
#include "game/Singletons/SingletonCreate.h"
#include "game/Singletons/SingletonLoad.h"
#include "game/Singletons/SingletonScene.h"

using engine::LogLevel;

namespace SingletonTests {

using namespace Sparkwell::Singletons;

// One probe type per base is enough here: the base takes the probe as its template argument, so
// each type has an instance of its own.
class CreateProbe : public SingletonCreate<CreateProbe> {};
class LoadProbe : public SingletonLoad<LoadProbe> {
public:
    int fromTemplate = 0;
};
class MissingLoadProbe : public SingletonLoad<MissingLoadProbe> {};
class SceneProbe : public SingletonScene<SceneProbe> {};
class PlainProbe : public Singleton<PlainProbe> {};

// Plays the part of a settings asset: SingletonAsset obtains the object through LoadAsset, which
// counts its calls and can be made to fail through available. Both statics last for the whole
// process.
struct SettingsProbe : SingletonAsset<SettingsProbe> {
    static inline int loads = 0;
    static inline bool available = true;
    int value = 7;
    static std::unique_ptr<SettingsProbe> LoadAsset(const std::string& name) {
        ++loads;
        // Accepting only the bare class name checks that the base passes it without the
        // SingletonTests namespace.
        if (!available || name != "SettingsProbe") return nullptr;
        return std::make_unique<SettingsProbe>();
    }
};

class ServiceProbe : public HyperCasual::ZarvoSupport::Singleton<ServiceProbe> {};
class ResourceServiceProbe : public HyperCasual::ZarvoSupport::Singleton<ResourceServiceProbe> {
public:
    int fromTemplate = 0;
};

}  // namespace SingletonTests

using namespace SingletonTests;

TEST(SingletonNames, FullNamesUseDotsAndShortNamesTheLastPiece) {
    EXPECT_EQ(FullTypeName<ActionRunner>(), "Sparkwell.Singletons.ActionRunner");
    EXPECT_EQ(ShortTypeName<ActionRunner>(), "ActionRunner");
    EXPECT_EQ(ShortTypeName("Sparkwell.Data.ObjectPool"), "ObjectPool");
    // Dots inside the angle brackets do not count; cutting at the last dot would leave "C>".
    EXPECT_EQ(ShortTypeName("A.Pool<B.C>"), "Pool<B.C>");
    EXPECT_EQ(ShortTypeName("Plain"), "Plain");
}

TEST(SingletonCreate, FirstAccessCreatesOneNamedPersistentObject) {
    engine::App app;
    engine::LogCapture log;
    CreateProbe* a = CreateProbe::Instance();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->gameObject()->name, "CreateProbe");
    EXPECT_TRUE(a->gameObject()->persistent());
    EXPECT_TRUE(log.Contains(LogLevel::Info, "SingletonCreate: Create CreateProbe"));
    EXPECT_EQ(CreateProbe::Instance(), a);
    EXPECT_EQ(app.scene().FindObjectsOfType<CreateProbe>().size(), 1u);
    EXPECT_EQ(log.Count("SingletonCreate: Create"), 1);
    EXPECT_EQ(CreateProbe::classnameWithoutNamespace(), "CreateProbe");
}

TEST(SingletonCreate, ASecondComponentIsDestroyedAtCreation) {
    engine::App app;
    CreateProbe* first = engine::GameObject::Create("one")->AddComponent<CreateProbe>();
    engine::LogCapture log;
    // Held in a Ref because the object is gone after the next frame: the Ref then tests false,
    // where a plain pointer would dangle.
    engine::Ref<CreateProbe> second = engine::GameObject::Create("two")->AddComponent<CreateProbe>();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "More than 1 singleton exists: SingletonTests.CreateProbe"));
    app.RunFrames(1);
    EXPECT_FALSE(second);
    EXPECT_EQ(CreateProbe::Instance(), first);
    EXPECT_EQ(app.scene().FindObjectsOfType<CreateProbe>().size(), 1u);
}

TEST(SingletonCreate, DestroyedInstanceIsLookedUpAgain) {
    engine::App app;
    CreateProbe* a = CreateProbe::Instance();
    engine::Destroy(a->gameObject());
    // The frame lets the destruction go through before the instance is asked for again. b may get
    // a's old address, so the test counts objects instead of comparing pointers.
    app.RunFrames(1);
    CreateProbe* b = CreateProbe::Instance();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(app.scene().FindObjectsOfType<CreateProbe>().size(), 1u);
}

TEST(SingletonLoad, ClonesItsTemplateUnderTheClassName) {
    engine::App app;
    // The template is named and filled unlike a bare probe, so the name LoadProbe shows that the
    // clone was renamed, and the 5 that it was cloned and not newly added with 0.
    engine::PrefabRegistry::Register("Singletons/LoadProbe", [](engine::Transform* parent) {
        auto* go = engine::GameObject::Create("LoadProbe template", parent);
        go->AddComponent<LoadProbe>()->fromTemplate = 5;
        return go;
    });
    engine::LogCapture log;
    LoadProbe* p = LoadProbe::Instance();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->fromTemplate, 5);
    EXPECT_EQ(p->gameObject()->name, "LoadProbe");
    EXPECT_TRUE(p->gameObject()->persistent());
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Singletons/LoadProbe"));
    EXPECT_EQ(LoadProbe::Instance(), p);
    EXPECT_EQ(log.Count("Singletons/LoadProbe"), 1);
}

TEST(SingletonLoad, MissingTemplateIsReportedAndGivesNull) {
    engine::App app;
    engine::LogCapture log;
    EXPECT_EQ(MissingLoadProbe::Instance(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Could not find singleton prefab Singletons/MissingLoadProbe"));
}

TEST(SingletonScene, FoundInTheSceneOrReportedMissing) {
    engine::App app;
    engine::LogCapture log;
    EXPECT_EQ(SceneProbe::Instance(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Could not find singleton of type: SingletonTests.SceneProbe"));
    EXPECT_EQ(app.scene().objectCount(), 0u);

    SceneProbe* placed = engine::GameObject::Create("placed")->AddComponent<SceneProbe>();
    // The failed lookup above is not remembered: once a probe exists, Instance() returns it.
    EXPECT_EQ(SceneProbe::Instance(), placed);
    EXPECT_FALSE(placed->gameObject()->persistent());
    // A fresh capture, so that lines logged earlier cannot satisfy the check below.
    engine::LogCapture log2;
    engine::Ref<SceneProbe> extra = engine::GameObject::Create("extra")->AddComponent<SceneProbe>();
    EXPECT_TRUE(log2.Contains(LogLevel::Error, "More than 1 singleton exists: SingletonTests.SceneProbe"));
    app.RunFrames(1);
    EXPECT_FALSE(extra);
}

TEST(SingletonScene, ALookupBeforeItsAwakeFindsItWithANote) {
    engine::App app;
    // Inside one template the caller's Awake runs before the probe's own registration.
    struct Caller : engine::Behaviour {
        SceneProbe* seen = nullptr;
        void Awake() override { seen = SceneProbe::Instance(); }
    };
    engine::PrefabRegistry::Register("SceneProbeTree", [](engine::Transform* parent) {
        auto* go = engine::GameObject::Create("tree", parent);
        go->AddComponent<Caller>();
        go->AddComponent<SceneProbe>();
        return go;
    });
    engine::LogCapture log;
    engine::GameObject* go = engine::Instantiate("SceneProbeTree");
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->GetComponent<Caller>()->seen, go->GetComponent<SceneProbe>());
    EXPECT_TRUE(log.Contains(LogLevel::Info, "SingletonScene: Found SingletonTests.SceneProbe in the scene"));
    // The probe registers itself after the lookup has already made it the instance; it must
    // recognise itself and not report a second one.
    EXPECT_FALSE(log.Contains(LogLevel::Error, "More than 1"));
}

TEST(SingletonAsset, LoadedOnceByClassNameAndMissingReported) {
    SettingsProbe::Unload();
    SettingsProbe::loads = 0;
    SettingsProbe* s = SettingsProbe::Instance();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->value, 7);
    EXPECT_EQ(SettingsProbe::Instance(), s);
    EXPECT_EQ(SettingsProbe::loads, 1);

    // Without Unload the object already loaded would be returned again and LoadAsset would not be
    // asked.
    SettingsProbe::Unload();
    SettingsProbe::available = false;
    engine::LogCapture log;
    EXPECT_EQ(SettingsProbe::Instance(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Could not find singleton asset SettingsProbe"));
    SettingsProbe::available = true;
    SettingsProbe::Unload();
}

TEST(SingletonPlain, FirstInSceneElseCreatedForTheScene) {
    {
        // The inner scope ends this App and its non-persistent probe; under the second App,
        // Instance() must then find placed and not hold on to p.
        engine::App app;
        PlainProbe* p = PlainProbe::Instance();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->gameObject()->name, "PlainProbe (Singleton)");
        EXPECT_FALSE(p->gameObject()->persistent());
        EXPECT_EQ(PlainProbe::Instance(), p);
    }
    engine::App app;
    PlainProbe* placed = engine::GameObject::Create("placed")->AddComponent<PlainProbe>();
    EXPECT_EQ(PlainProbe::Instance(), placed);
}

TEST(SingletonService, CreatedOnceAndADuplicateLeavesItUsable) {
    // The quitting state outlives the App, so the test clears it before starting and again at the
    // end; otherwise Instance() could give null because of an earlier run.
    ServiceProbe::ResetForNewRun();
    engine::App app;
    EXPECT_FALSE(ServiceProbe::IsLoaded());
    ServiceProbe* s = ServiceProbe::Instance();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(ServiceProbe::IsLoaded());
    EXPECT_EQ(s->gameObject()->name, "ServiceProbe");
    EXPECT_TRUE(s->gameObject()->persistent());

    // Destroying the duplicate must not set the quitting state; the loss of s further down does.
    engine::Ref<ServiceProbe> dup = engine::GameObject::Create("dup")->AddComponent<ServiceProbe>();
    app.RunFrames(1);
    EXPECT_FALSE(dup);
    EXPECT_EQ(ServiceProbe::Instance(), s);

    // Once the instance itself is gone the application counts as quitting: nothing comes back.
    engine::Destroy(s->gameObject());
    app.RunFrames(1);
    EXPECT_EQ(ServiceProbe::Instance(), nullptr);
    EXPECT_TRUE(app.scene().FindObjectsOfType<ServiceProbe>().empty());
    ServiceProbe::ResetForNewRun();
}

TEST(SingletonService, ClonedFromItsResourceWhenAPathIsSet) {
    ResourceServiceProbe::ResetForNewRun();
    // A set path switches Instance() from creating an empty object to cloning this template. The
    // path is static and is cleared at the end of the test.
    ResourceServiceProbe::pathToResource = "Services/ResourceServiceProbe";
    engine::App app;
    engine::LogCapture log;
    // Nothing is registered under the path yet. The null is not kept, nor does it count as
    // quitting: the same call succeeds once the template exists.
    EXPECT_EQ(ResourceServiceProbe::Instance(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Services/ResourceServiceProbe"));

    engine::PrefabRegistry::Register("Services/ResourceServiceProbe", [](engine::Transform* parent) {
        auto* go = engine::GameObject::Create("from template", parent);
        go->AddComponent<ResourceServiceProbe>()->fromTemplate = 3;
        return go;
    });
    ResourceServiceProbe* s = ResourceServiceProbe::Instance();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->fromTemplate, 3);
    EXPECT_TRUE(s->gameObject()->persistent());
    EXPECT_EQ(ResourceServiceProbe::Instance(), s);
    ResourceServiceProbe::pathToResource.clear();
}
