/*
 * Pins down when the engine calls each behaviour hook, how time is divided into fixed steps, and
 * when destruction and coroutines take effect. Most tests make an App, add small behaviours that
 * record what happens to them, step frames of a chosen length, and compare the record. Probes
 * write to one global log, so tests that use it clear it first and again before each part they
 * check. Events are tested without an App, and a seeded scene is run twice to show that equal
 * input gives equal results.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {
// Outlives each test, so entries from an earlier one would remain without a clear.
std::vector<std::string> g_log;

class Probe : public Behaviour {
public:
    std::string id = "p";
    void Awake() override { g_log.push_back(id + ".Awake"); }
    void OnEnable() override { g_log.push_back(id + ".OnEnable"); }
    void Start() override { g_log.push_back(id + ".Start"); }
    void FixedUpdate() override { g_log.push_back(id + ".FixedUpdate"); }
    void Update() override { g_log.push_back(id + ".Update"); }
    void LateUpdate() override { g_log.push_back(id + ".LateUpdate"); }
    void OnDisable() override { g_log.push_back(id + ".OnDisable"); }
    void OnDestroy() override { g_log.push_back(id + ".OnDestroy"); }
};

}  // namespace

TEST(EngineFrame, ObjectsPresentAtStartFollowTheDocumentedOrder) {
    g_log.clear();
    App app;
    auto* go = GameObject::Create("a");
    go->AddComponent<Probe>();
    EXPECT_EQ(g_log, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
    g_log.clear();
    app.Step(0.02);  // exactly one fixed step
    EXPECT_EQ(g_log, (std::vector<std::string>{"p.Start", "p.FixedUpdate", "p.Update", "p.LateUpdate"}));
    g_log.clear();
    Destroy(go);
    // Destroy calls no hook itself. The object still gets its Update and LateUpdate in the next
    // frame and is taken down at the end of it. That frame has zero length, so no FixedUpdate
    // appears.
    EXPECT_TRUE(g_log.empty());
    app.Step(0.0);
    EXPECT_EQ(g_log, (std::vector<std::string>{"p.Update", "p.LateUpdate", "p.OnDisable", "p.OnDestroy"}));
}

TEST(EngineFrame, InstantiatedMidFrameStartsThatFrameAndUpdatesTheNext) {
    g_log.clear();
    App app;
    PrefabRegistry::Register("ProbeTemplate", [](Transform* parent) {
        auto* go = GameObject::Create("probe", parent);
        go->AddComponent<Probe>()->id = "t";  // field set before Awake: the template's value
        return go;
    });
    struct TemplateSpawner : Behaviour {
        GameObject* made = nullptr;
        size_t after = 0;
        void Update() override {
            // Spawns once; without this the second frame would add another probe's lines to the
            // log.
            if (made) return;
            made = Instantiate("ProbeTemplate");
            // The log size right after Instantiate returns tells which hooks ran inside the call:
            // two entries, Awake and OnEnable.
            after = g_log.size();
        }
    };
    auto* s = GameObject::Create("s")->AddComponent<TemplateSpawner>();
    app.Step(0.0);
    // Awake and OnEnable ran inside Instantiate, with the template's field already set.
    ASSERT_EQ(s->after, 2u);
    // The prefix is "t" and not the default "p", which shows that the id was set before Awake ran.
    EXPECT_EQ(g_log[0], "t.Awake");
    EXPECT_EQ(g_log[1], "t.OnEnable");
    // Start ran before the frame ended, but not Update; LateUpdate of that frame follows Start.
    EXPECT_EQ(g_log[2], "t.Start");
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "t.Update"), 0);
    g_log.clear();
    app.Step(0.0);
    EXPECT_EQ(g_log.front(), "t.Update");
    // Templates are registered globally, not in the App, so this one would still be there for
    // later tests.
    PrefabRegistry::Clear();
}

TEST(EngineFrame, LongFrameRunsSixteenFixedStepsWithCappedDelta) {
    App app;
    struct Counter : Behaviour {
        int fixed = 0;
        float fixedDt = 0, updateDt = 0;
        void FixedUpdate() override {
            ++fixed;
            // The same call gives the fixed step of 0.02 here and the capped frame time in Update.
            fixedDt = Time::deltaTime();
        }
        void Update() override { updateDt = Time::deltaTime(); }
    };
    auto* c = GameObject::Create("c")->AddComponent<Counter>();
    // The one-second frame is cut to a third of a second, and 0.3333 / 0.02 is 16.7, so 16 whole
    // steps run.
    app.Step(1.0);
    EXPECT_EQ(c->fixed, 16);
    EXPECT_FLOAT_EQ(c->fixedDt, 0.02f);
    EXPECT_FLOAT_EQ(c->updateDt, 0.33333334f);
}

TEST(EngineFrame, TimeScaleControlsFixedStepsAndWaits) {
    struct Counter : Behaviour {
        int fixed = 0;
        void FixedUpdate() override { ++fixed; }
    };
    {
        App app;
        auto* c = GameObject::Create("c")->AddComponent<Counter>();
        Time::SetTimeScale(0.5f);
        // Sixty frames of 1/60 s make one real second, which is 0.5 s at half speed: 25 steps of
        // 0.02.
        app.RunFrames(60);
        EXPECT_EQ(c->fixed, 25);
        Time::SetTimeScale(-3.0f);  // ignored
        EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);
    }
    {
        App app;
        auto* c = GameObject::Create("c")->AddComponent<Counter>();
        struct Waiter : Behaviour {
            bool scaled = false, real = false;
            uint64_t realFrame = 0;
            Routine Scaled() {
                co_await WaitForSeconds{0.5f};
                scaled = true;
            }
            Routine Real() {
                co_await WaitForSecondsRealtime{1.0f};
                real = true;
                realFrame = Time::frameCount();
            }
        };
        auto* w = GameObject::Create("w")->AddComponent<Waiter>();
        Time::SetTimeScale(0);
        w->StartCoroutine(w->Scaled());
        w->StartCoroutine(w->Real());
        // 59/60 s is still short of the one second that the realtime wait asks for.
        app.RunFrames(59);
        EXPECT_FALSE(w->real);
        app.RunFrames(1);  // the first frame with a full real second behind it
        EXPECT_TRUE(w->real);
        EXPECT_EQ(w->realFrame, 60u);
        // Three real seconds have passed by the end of this, but with the scale at 0 no game time
        // has, so neither the scaled wait nor a fixed step comes due.
        app.RunFrames(120);
        EXPECT_FALSE(w->scaled);
        EXPECT_EQ(c->fixed, 0);
    }
}

TEST(EngineFrame, TimeScaleSetInsideAFixedStepTakesEffectFromTheNextFrame) {
    App app;
    struct Stopper : Behaviour {
        int fixed = 0, stopAt = 3;
        float stopTo = 0;
        void FixedUpdate() override {
            // Runs in the middle of a batch of fixed steps, to see whether those still due in the
            // same frame are affected.
            if (++fixed == stopAt) Time::SetTimeScale(stopTo);
        }
    };
    auto* c = GameObject::Create("c")->AddComponent<Stopper>();
    app.Step(0.2);  // ten steps due; the third stops time
    // The seven steps after the change still ran: the frame keeps the scale it began with.
    EXPECT_EQ(c->fixed, 10);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    app.RunFrames(30);
    EXPECT_EQ(c->fixed, 10);
    // Resuming runs the frame's own steps only: nothing held back from the stopped frame.
    Time::SetTimeScale(1);
    app.Step(0.02);
    EXPECT_EQ(c->fixed, 11);

    // A slower scale set mid-frame: that frame finishes at the old one, the next runs at the new.
    c->stopAt = 13;
    c->stopTo = 0.5f;
    // Five steps take the count from 11 to 16, with the change to half speed made in the second of
    // them, at 13. The next frame of 0.2 s is then worth 0.1 s, five more steps, which gives 21.
    app.Step(0.1);
    EXPECT_EQ(c->fixed, 16);
    app.Step(0.2);
    EXPECT_EQ(c->fixed, 21);
}

TEST(EngineFrame, WaitForSecondsNeverResumesInTheFrameItStarted) {
    App app;
    struct W : Behaviour {
        std::vector<uint64_t> frames;
        Routine Run(float t) {
            co_await WaitForSeconds{t};
            frames.push_back(Time::frameCount());
        }
        void Update() override {
            // Both routines start in the first frame, so the frame numbers they record are
            // measured from the same point.
            if (Time::frameCount() == 1) {
                StartCoroutine(Run(0));
                StartCoroutine(Run(0.05f));
            }
        }
    };
    auto* w = GameObject::Create("w")->AddComponent<W>();
    app.RunFrames(10);
    // t = 0 resumes in frame 2; 0.05 s after frame 1's time (1/60) needs time >= 0.0667: frame 4.
    EXPECT_EQ(w->frames, (std::vector<uint64_t>{2, 4}));
}

TEST(EngineFrame, DestroyDuringIterationIsSafeAndRefsReadNullAfterTheFrame) {
    App app;
    struct Killer : Behaviour {
        std::vector<GameObject*> victims;
        bool victimStillUsable = false;
        void Update() override {
            for (auto* v : victims) Destroy(v);
            // Reads a victim after Destroy but within the same Update, when the object must still
            // be intact.
            victimStillUsable = !victims.empty() && victims[0]->name == "v0";
            // These are raw pointers that dangle once the frame is over, so they must not be used
            // in a later Update.
            victims.clear();
        }
    };
    auto* k = GameObject::Create("k")->AddComponent<Killer>();
    std::vector<Ref<GameObject>> refs;
    std::vector<Ref<Probe>> childRefs;
    for (int i = 0; i < 5; ++i) {
        auto* v = GameObject::Create("v" + std::to_string(i));
        v->AddComponent<Probe>();
        auto* child = GameObject::Create("child", v->transform());
        childRefs.push_back(child->AddComponent<Probe>());
        k->victims.push_back(v);
        refs.push_back(v);
    }
    EXPECT_TRUE(refs[0]);
    app.Step(1.0 / 60);
    EXPECT_TRUE(k->victimStillUsable);
    for (auto& r : refs) EXPECT_FALSE(r);
    for (auto& r : childRefs) EXPECT_FALSE(r);  // children go with their parent
    // Five parents and five children are gone, and the killer's own object is left.
    EXPECT_EQ(app.scene().objectCount(), 1u);
}

TEST(EngineFrame, DeactivationStopsRoutinesButDisablingDoesNot) {
    App app;
    struct Ticker : Behaviour {
        int ticks = 0;
        Routine Tick() {
            // Has no end of its own, so the tick count stops rising only when the engine stops the
            // routine.
            while (true) {
                ++ticks;
                co_await NextFrame{};
            }
        }
    };
    auto* a = GameObject::Create("a")->AddComponent<Ticker>();
    auto* b = GameObject::Create("b")->AddComponent<Ticker>();
    RoutineHandle ha = a->StartCoroutine(a->Tick());
    b->StartCoroutine(b->Tick());
    app.RunFrames(3);
    // StartCoroutine runs the body up to its first wait at once, which is one tick, and three
    // frames add three more.
    EXPECT_EQ(a->ticks, 4);
    b->SetEnabled(false);
    a->gameObject()->SetActive(false);
    EXPECT_FALSE(ha.running());
    app.RunFrames(3);
    EXPECT_EQ(a->ticks, 4);
    // b was only disabled, so its routine went on: 4 ticks plus 3 frames.
    EXPECT_EQ(b->ticks, 7);
    a->gameObject()->SetActive(true);  // routines do not come back
    app.RunFrames(3);
    EXPECT_EQ(a->ticks, 4);
    ha.Stop();  // stopping a stopped routine is harmless
    ha.Stop();
    // A handle that was never given a routine can be stopped too.
    RoutineHandle none;
    none.Stop();
    // Destroying the object stops its routines too.
    Destroy(b->gameObject());
    app.RunFrames(1);
    // a's routine went when its object was deactivated and b's with the destroyed object, so the
    // scene holds none.
    EXPECT_EQ(app.scene().routines().count(), 0u);
}

TEST(EngineFrame, RoutineWaitsForChildAndForFixedUpdate) {
    App app;
    struct R : Behaviour {
        std::vector<std::string> log;
        Routine Child() {
            log.push_back("child-start");
            co_await NextFrame{};
            log.push_back("child-end");
        }
        Routine Parent() {
            // Awaiting another routine runs it as a child, and the parent goes on once the child
            // has finished.
            co_await Child();
            log.push_back("parent-after-child");
            co_await WaitForFixedUpdate{};
            log.push_back(Time::inFixedTimeStep() ? "fixed" : "not-fixed");
            // The log stays far below 100 entries, so the routine is parked here and adds nothing
            // more.
            co_await WaitUntil{[this] { return log.size() > 100; }};
        }
    };
    auto* r = GameObject::Create("r")->AddComponent<R>();
    r->StartCoroutine(r->Parent());
    // A frame of 1/60 s is shorter than a fixed step, so some frames have none. Four frames, about
    // 0.067 s, cover the child's wait and the fixed step after it.
    app.RunFrames(4);
    EXPECT_EQ(r->log, (std::vector<std::string>{"child-start", "child-end", "parent-after-child", "fixed"}));
}

TEST(EngineFrame, EventsAreSafeWithNoListenersAndDuringRaise) {
    Event<int> e;
    e.Invoke(1);
    int sum = 0;
    // Declared before the first listener because that lambda captures it by reference; it gets its
    // real value from the second Subscribe, before the event is raised.
    int t2 = 0;
    int t1 = e.Subscribe([&](int v) {
        sum += v;
        e.Unsubscribe(t2);
    });
    t2 = e.Subscribe([&](int v) { sum += 100 * v; });
    e.Invoke(2);
    // The first listener removes the second during the raise, and the second must then not be
    // called in that same raise, or the sum would be 202.
    EXPECT_EQ(sum, 2);
    e.Unsubscribe(t1);
    e.Invoke(5);
    EXPECT_EQ(sum, 2);
    EXPECT_EQ(e.Count(), 0);
}

namespace {
// A small scripted scene for the determinism check: random-driven movers that spawn and die.
std::vector<std::string> RunScriptedScene() {
    std::vector<std::string> trace;
    App app;
    // Both runs start from the same seed. The movers share one random sequence, so a change in how
    // many there are or in their calling order shifts the numbers drawn after it.
    Random::InitState(42);
    struct Mover : Behaviour {
        std::vector<std::string>* trace = nullptr;
        Vector2 v;
        void Start() override { v = Random::insideUnitCircle(); }
        void FixedUpdate() override {
            transform()->SetLocalPosition(transform()->localPosition() + v * 0.02f);
        }
        void Update() override {
            if (Random::value() < 0.05f) {
                auto* m = GameObject::Create("m")->AddComponent<Mover>();
                m->trace = trace;
            }
            if (Random::value() < 0.02f) Destroy(gameObject());
        }
    };
    auto* m = GameObject::Create("m")->AddComponent<Mover>();
    m->trace = &trace;
    for (int f = 0; f < 300; ++f) {
        app.Step(1.0 / 60);
        std::string line = std::to_string(f);
        // Positions are written in the order the query returns them, so a different object order
        // also shows as a different trace.
        for (auto* mv : app.scene().FindObjectsOfType<Mover>()) {
            auto p = mv->transform()->position();
            char buf[64];
            // %a prints the exact value in hexadecimal, so even a difference in the last bit
            // shows, where rounded decimals could hide it.
            std::snprintf(buf, sizeof buf, " %a,%a", p.x, p.y);
            line += buf;
        }
        trace.push_back(line);
    }
    return trace;
}
}  // namespace

TEST(EngineFrame, TwoHeadlessRunsGiveIdenticalTraces) {
    auto a = RunScriptedScene();
    auto b = RunScriptedScene();
    ASSERT_EQ(a.size(), 300u);
    EXPECT_EQ(a, b);
}

TEST(EngineFrame, OnlyEnabledStartedBehavioursAreCalledWhateverChangesMidFrame) {
    g_log.clear();
    App app;
    // a switches b off and on from its Update; c waits switched off for many frames.
    struct Switcher : Behaviour {
        Probe* target = nullptr;
        std::vector<bool> plan;  // per frame: is the target on?
        size_t frame = 0;
        void Update() override {
            // Once the plan has run out, the target is left as it is.
            if (frame < plan.size()) target->SetEnabled(plan[frame]);
            ++frame;
        }
    };
    // Made before the switcher, so in each frame b's turn to update comes before a changes it.
    auto* b = GameObject::Create("b")->AddComponent<Probe>();
    b->id = "b";
    auto* c = GameObject::Create("c")->AddComponent<Probe>();
    c->id = "c";
    // Switched off before its first frame, so its Start is held back.
    c->SetEnabled(false);
    auto* a = GameObject::Create("a")->AddComponent<Switcher>();
    a->target = b;
    a->plan = {false, true, true};
    // Clears the log first, so hooks called between frames are not in the result. The log is
    // returned as a copy that the next frame cannot change.
    auto frame = [&] {
        g_log.clear();
        app.Step(0.0);
        return g_log;
    };
    using L = std::vector<std::string>;
    // b is switched off after its Update, so it gets OnDisable at once and no LateUpdate in this
    // frame.
    EXPECT_EQ(frame(), (L{"b.Start", "b.Update", "b.OnDisable"}));
    EXPECT_EQ(frame(), (L{"b.OnEnable", "b.LateUpdate"})) << "on again after its turn to update";
    // The plan says on, and b is on already, so no second OnEnable follows.
    EXPECT_EQ(frame(), (L{"b.Update", "b.LateUpdate"}));
    for (int i = 0; i < 100; ++i) frame();
    g_log.clear();
    c->SetEnabled(true);
    // c.OnEnable is not listed because it belongs to the SetEnabled call, before the frame cleared
    // the log.
    EXPECT_EQ(frame(), (L{"c.Start", "b.Update", "c.Update", "b.LateUpdate", "c.LateUpdate"}))
        << "a behaviour switched on after waiting many frames starts";
    Destroy(b->gameObject());
    // Destroyed between frames, b still takes part in one full frame before its OnDisable and
    // OnDestroy.
    EXPECT_EQ(frame(),
              (L{"b.Update", "c.Update", "b.LateUpdate", "c.LateUpdate", "b.OnDisable", "b.OnDestroy"}));
    EXPECT_EQ(frame(), (L{"c.Update", "c.LateUpdate"}));
}

TEST(EngineFrame, HooksLeftAsTheDefaultAreSkippedWhileTheOverriddenOnesGoOn) {
    g_log.clear();
    App app;
    // Only a late update and focus: its default Update and FixedUpdate are dropped after one call.
    struct LateOnly : Behaviour {
        void LateUpdate() override { g_log.push_back("late.LateUpdate"); }
        void OnApplicationFocus(bool focused) override { g_log.push_back("late.Focus"); }
    };
    // No per-frame hook at all: still told about focus.
    struct FocusOnly : Behaviour {
        void OnApplicationFocus(bool focused) override { g_log.push_back("focus.Focus"); }
    };
    // Overrides through a class that overrides.
    struct Derived : Probe {
        // Hides Probe's logging version, so no d.FixedUpdate line appears although each 0.02 s
        // frame has a fixed step.
        void FixedUpdate() override {}
    };
    auto* late = GameObject::Create("late")->AddComponent<LateOnly>();
    GameObject::Create("focus")->AddComponent<FocusOnly>();
    auto* d = GameObject::Create("d")->AddComponent<Derived>();
    d->id = "d";
    auto frame = [&] {
        g_log.clear();
        app.Step(0.02);
        return g_log;
    };
    using L = std::vector<std::string>;
    // The first frame is not compared, as it also holds d.Start.
    frame();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(frame(), (L{"d.Update", "late.LateUpdate", "d.LateUpdate"})) << i;
    late->SetEnabled(false);
    EXPECT_EQ(frame(), (L{"d.Update", "d.LateUpdate"}));
    late->SetEnabled(true);
    // Switched on again, late returns to its old place ahead of d.
    EXPECT_EQ(frame(), (L{"d.Update", "late.LateUpdate", "d.LateUpdate"}));
    g_log.clear();
    app.SendFocus(false);
    // d logs nothing here because Probe has no focus hook.
    EXPECT_EQ(g_log, (L{"late.Focus", "focus.Focus"}));
}
