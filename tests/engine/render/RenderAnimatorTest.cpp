/*
 * Runs animator state machines frame by frame and checks the poses, events and state names that
 * result. Each test builds clips, puts them into a controller's states, gives that controller to
 * an animator and then alternates parameter changes with frames. Frames last 1/60 s here, so the
 * frame counts are chosen to land inside a clip or safely past its end.
 */
#include <gtest/gtest.h>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

namespace {
// "Hidden" (no clip) --Show--> "Open": scale 0 -> 1 over 0.5 s, then the end event.
std::shared_ptr<AnimatorController> PopupController() {
    // Every call builds a new clip and controller, so tests share none. The empty path in the keys
    // addresses the animator's own object.
    auto open = std::make_shared<AnimationClip>("Open");
    open->AddScaleKey("", 0, {0, 0, 1});
    open->AddScaleKey("", 0.5f, {1, 1, 1});
    open->AddEndEvent("OnOpenAnimFinished");
    auto c = std::make_shared<AnimatorController>();
    c->AddParameter("Show", AnimatorControllerParameterType::Trigger);
    c->AddState("Hidden", nullptr);
    c->AddState("Open", open);
    c->AddTransition("Hidden", "Open").When(AnimatorConditionMode::If, "Show");
    return c;
}

struct Popup {
    GameObject* go;
    Animator* anim;
    int finished = 0;
};

// Fills the caller's struct in place because the event handler keeps a reference to it. The struct
// must therefore stay where it is for as long as frames can fire the event.
void MakePopup(Popup& p, AnimatorUpdateMode mode) {
    p.go = GameObject::Create("Popup");
    p.anim = p.go->AddComponent<Animator>();
    p.anim->updateMode = mode;
    p.anim->SetController(PopupController());
    p.anim->AddEvent("OnOpenAnimFinished", [&p] { ++p.finished; });
}
}  // namespace

TEST(RenderAnimator, TriggerOpensStateAndEndEventFiresOnceOnUnscaledTimeWhileTimeIsFrozen) {
    App app;
    Popup p;
    MakePopup(p, AnimatorUpdateMode::UnscaledTime);
    Time::SetTimeScale(0);
    app.RunFrames(1);
    EXPECT_EQ(p.anim->currentStateName(), "Hidden");

    p.anim->SetTrigger("Show");
    app.RunFrames(1);
    EXPECT_EQ(p.anim->currentStateName(), "Open");
    EXPECT_FALSE(p.anim->GetBool("Show")) << "the transition consumes its trigger";

    app.RunFrames(14);  // 15 frames = 0.25 s into the clip, counting the transition frame
    EXPECT_NEAR(p.go->transform()->localScale().x, 0.5f, 0.02f);
    EXPECT_EQ(p.finished, 0);
    // Now 35 frames or about 0.58 s into the 0.5 s clip, so the end has been passed.
    app.RunFrames(20);
    EXPECT_EQ(p.finished, 1);
    EXPECT_FLOAT_EQ(p.go->transform()->localScale().x, 1);
    app.RunFrames(120);
    EXPECT_EQ(p.finished, 1) << "a clip that plays once ends once";
    EXPECT_GT(p.anim->GetCurrentAnimatorStateInfo().normalizedTime, 1);
}

TEST(RenderAnimator, NormalModeFollowsScaledTime) {
    App app;
    Popup p;
    MakePopup(p, AnimatorUpdateMode::Normal);
    Time::SetTimeScale(0);
    p.anim->SetTrigger("Show");
    app.RunFrames(60);
    EXPECT_EQ(p.finished, 0);
    // Zero is the first scale key of Open: the trigger was taken while time stood still, but the
    // clip did not advance.
    EXPECT_FLOAT_EQ(p.go->transform()->localScale().x, 0);
    Time::SetTimeScale(1);
    // 40 frames are about 0.67 s, enough for the whole clip once time runs again.
    app.RunFrames(40);
    EXPECT_EQ(p.finished, 1);
}

TEST(RenderAnimator, ParametersExitTimesAndLoopingClips) {
    App app;
    // Idle loops 0.25 s with a "Step" event at 0.1; Jump plays once and returns to Idle at its end.
    auto idle = std::make_shared<AnimationClip>("Idle", true);
    idle->AddRotationKey("", 0, 0);
    idle->AddRotationKey("", 0.25f, 90);
    idle->AddEvent(0.1f, "Step");
    auto jump = std::make_shared<AnimationClip>("Jump");
    jump->AddPositionKey("", 0, {0, 0, 0});
    jump->AddPositionKey("", 0.2f, {0, 2, 0});
    auto c = std::make_shared<AnimatorController>();
    c->AddParameter("Blend", AnimatorControllerParameterType::Float);
    c->AddParameter("Land", AnimatorControllerParameterType::Bool);
    c->AddState("Idle", idle);
    c->AddState("Jump", jump);
    c->AddTransition("Idle", "Jump")
        .When(AnimatorConditionMode::Greater, "Blend", 0.5f)
        .When(AnimatorConditionMode::IfNot, "Land");
    // Exit time counts in clip lengths, so 1 means the end of Jump. With no condition attached,
    // reaching it is enough.
    c->AddTransition("Jump", "Idle").ExitTime(1);

    GameObject* go = GameObject::Create("Stick");
    auto* anim = go->AddComponent<Animator>();
    anim->SetController(c);
    int steps = 0;
    anim->AddEvent("Step", [&] { ++steps; });

    // One second covers four passes of 0.25 s, with events at 0.1, 0.35, 0.6 and 0.85 s.
    app.RunFrames(60);
    EXPECT_EQ(steps, 4) << "one event per pass of a looping clip";

    anim->SetBool("Land", true);
    anim->SetFloat("Blend", 1);
    // Blend is above 0.5 here, but Land is set and the second condition wants it unset.
    app.RunFrames(5);
    EXPECT_EQ(anim->currentStateName(), "Idle") << "all conditions must hold";
    anim->SetBool("Land", false);
    app.RunFrames(2);
    EXPECT_EQ(anim->currentStateName(), "Jump");
    // Without this reset, Idle would meet both conditions again on return and go straight back to
    // Jump.
    anim->SetFloat("Blend", 0);
    app.RunFrames(14);  // past the 0.2 s clip
    EXPECT_EQ(anim->currentStateName(), "Idle");
    // Idle has only rotation keys, so nothing overwrites the height Jump ended on.
    EXPECT_FLOAT_EQ(go->transform()->localPosition().y, 2) << "the last pose of Jump stays";
}

// Key paths are looked up by child name below the animator's object, so one animator on the panel
// fades the title's sprite.
TEST(RenderAnimator, ClipsDriveNamedChildrenAndTheirColour) {
    App app;
    GameObject* root = GameObject::Create("Panel");
    GameObject* title = GameObject::Create("Title", root->transform());
    auto* sr = title->AddComponent<SpriteRenderer>();
    sr->color = Color::red();
    auto fade = std::make_shared<AnimationClip>("FadeIn");
    fade->AddAlphaKey("Title", 0, 0);
    fade->AddAlphaKey("Title", 1, 1);
    fade->AddPositionKey("Missing/Child", 0, {5, 5, 0});  // a path that is not there is ignored
    auto c = std::make_shared<AnimatorController>();
    c->AddState("FadeIn", fade);
    auto* anim = root->AddComponent<Animator>();
    anim->SetController(c);
    // 30 frames are 0.5 s, halfway between alpha 0 and 1.
    app.RunFrames(30);
    EXPECT_NEAR(sr->color.a, 0.5f, 0.02f);
    EXPECT_FLOAT_EQ(sr->color.r, 1) << "alpha keys leave the other channels alone";
}

TEST(RenderAnimator, HandlersMayHideTheObjectAndMisuseOnlyWarnsOnce) {
    App app;
    LogCapture log;
    Popup p;
    MakePopup(p, AnimatorUpdateMode::UnscaledTime);
    // A second handler under the same event name adds to the first: the counter still reaches 1
    // and the object is hidden too. The object is deactivated from inside its own animator's
    // event.
    p.anim->AddEvent("OnOpenAnimFinished", [&p] { p.go->SetActive(false); });
    p.anim->SetTrigger("Show");
    app.RunFrames(40);
    EXPECT_EQ(p.finished, 1);
    EXPECT_FALSE(p.go->activeSelf());
    EXPECT_EQ(p.anim->currentStateName(), "Hidden") << "disabling resets to the default state";

    p.anim->SetFloat("NoSuchParameter", 1);
    p.anim->SetFloat("NoSuchParameter", 2);
    p.anim->SetFloat("Show", 1);  // a trigger is not a float
    p.anim->Play("NoSuchState");
    // Both calls name the same unknown parameter, yet only one log entry may mention it.
    EXPECT_EQ(log.Count("NoSuchParameter"), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'Show' has another type"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "NoSuchState"));
    // Playing an unknown state warns and leaves the current one in place.
    EXPECT_EQ(p.anim->currentStateName(), "Hidden");

    // An animator without a controller must accept triggers and frames, and reports an empty state
    // name.
    Animator* bare = GameObject::Create("Bare")->AddComponent<Animator>();
    bare->SetTrigger("Show");
    app.RunFrames(2);
    EXPECT_EQ(bare->currentStateName(), "");
}
