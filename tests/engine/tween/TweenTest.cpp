/*
 * Drives tweens through a running App, frame by frame, and checks the values they write and the
 * callbacks they fire; the easing curves are checked on their own, without an App. Time is counted
 * in frames of 1/60 s, so 0.15 s is 9 frames. KillAll and ActiveCount cover the running tweens
 * together, while a handle may outlive its tween and then reports it as no longer active.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace {

class TweenTest : public ::testing::Test {
protected:
    void Frames(int n) { app.RunFrames(n); }
    App app;
    Transform* star = GameObject::Create("star")->transform();
};

// Each of the two Yoyo loops goes one way, 9 frames out and 9 back, so the tween is still active
// after 17 frames and ends on the 18th.
TEST_F(TweenTest, PingPongScalePopReturnsToItsStartAndCompletesOnce) {
    int done = 0;
    std::vector<float> xs;
    Tween t = Tween::Scale(star, 1.3f, 0.15f)
                  .SetEase(Ease::InOutSine)
                  .SetLoops(2, LoopType::Yoyo)
                  .OnUpdate([&] { xs.push_back(star->localScale().x); })
                  .OnComplete([&] { ++done; });
    Frames(9);  // 0.15 s: the far end
    EXPECT_NEAR(star->localScale().x, 1.3f, 1e-4);
    Frames(8);
    EXPECT_TRUE(t.IsActive());
    Frames(1);  // 0.3 s
    EXPECT_FALSE(t.IsActive());
    EXPECT_TRUE(t.IsComplete());
    EXPECT_EQ(star->localScale(), (Vector3{1, 1, 1}));
    EXPECT_EQ(done, 1);
    Frames(30);
    EXPECT_EQ(done, 1);
    for (float x : xs) {
        EXPECT_GE(x, 1.0f - 1e-5f);
        EXPECT_LE(x, 1.3f + 1e-5f);
    }
}

TEST_F(TweenTest, UnscaledTweensRunWhileTimeIsStoppedScaledOnesWait) {
    Transform* other = GameObject::Create("other")->transform();
    int realCalls = 0, gameCalls = 0;
    Tween::Scale(star, 2.0f, 0.5f).SetUpdate(true).SetEase(Ease::Linear);
    Tween::Scale(other, 2.0f, 0.5f).SetEase(Ease::Linear);
    // Delayed calls ignore the time scale by default; false as the last argument makes the second
    // one follow it.
    Tween::DelayedCall(0.25f, [&] { ++realCalls; });
    Tween::DelayedCall(
        0.25f, [&] { ++gameCalls; }, false);
    Time::SetTimeScale(0);
    Frames(15);
    EXPECT_NEAR(star->localScale().x, 1.5f, 1e-3);
    EXPECT_EQ(other->localScale().x, 1);
    EXPECT_EQ(realCalls, 1);
    EXPECT_EQ(gameCalls, 0);
    Time::SetTimeScale(1);
    // The star needed 15 more frames and gets 16, so it rests exactly on 2. The other one starts
    // moving only now and reaches 1 + 16 / 30 = 1.533, within the tolerance.
    Frames(16);
    EXPECT_EQ(gameCalls, 1);
    EXPECT_EQ(star->localScale().x, 2);
    EXPECT_NEAR(other->localScale().x, 1.5f, 0.05f);
}

TEST_F(TweenTest, KillAllStopsEverythingWithoutCompletionCallbacks) {
    int completions = 0;
    Tween::Scale(star, 3.0f, 1.0f).OnComplete([&] { ++completions; });
    Tween::Float(0, 1, 0.2f, [](float) {}).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++completions; });
    Tween::DelayedCall(0.1f, [&] { ++completions; });
    Frames(3);
    Vector3 frozen = star->localScale();
    // The endless tween and the delayed call count as well, hence 3.
    EXPECT_EQ(Tween::KillAll(), 3);
    EXPECT_EQ(Tween::ActiveCount(), 0);
    Frames(120);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(star->localScale(), frozen);
    // The library stays usable afterwards.
    Tween::DelayedCall(0, [&] { ++completions; });
    Frames(1);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, KillOneKillByTargetAndCompleteOnKill) {
    Transform* a = GameObject::Create("a")->transform();
    Transform* b = GameObject::Create("b")->transform();
    int doneA = 0, doneB = 0, doneStar = 0;
    Tween ta = Tween::LocalMove(a, {10, 0, 0}, 1).OnComplete([&] { ++doneA; });
    Tween::Rotate(b, 90, 1).OnComplete([&] { ++doneB; });
    Tween::Scale(star, 2.0f, 1).OnComplete([&] { ++doneStar; });
    Frames(6);

    ta.Kill(true);  // jumps to the end and calls back
    EXPECT_EQ(a->localPosition().x, 10);
    EXPECT_EQ(doneA, 1);
    ta.Kill(true);  // already over: nothing more
    EXPECT_EQ(doneA, 1);

    EXPECT_TRUE(Tween::IsTweening(b));
    EXPECT_TRUE(Tween::IsTweening(b->gameObject()));
    EXPECT_EQ(Tween::KillTarget(b->gameObject()), 1);  // by the GameObject, no callback
    EXPECT_FALSE(Tween::IsTweening(b));
    // The star's tween needs 60 frames and has had 66 by the end; its callback shows that the
    // kills above touched only their own targets.
    Frames(60);
    EXPECT_EQ(doneB, 0);
    EXPECT_LT(b->rotation(), 90);
    EXPECT_EQ(doneStar, 1);
}

TEST_F(TweenTest, DestroyedTargetStopsTheTweenSilently) {
    auto* go = GameObject::Create("popup", nullptr);
    Transform* t = go->transform();
    int done = 0;
    Tween tw = Tween::Scale(t, 0.0f, 0.5f).OnComplete([&] { ++done; });
    // A delayed call moves no object, so SetTarget ties it to the popup; it then ends with the
    // popup instead of firing at 0.3 s.
    Tween::DelayedCall(0.3f, [&] { ++done; }).SetTarget(go);
    Frames(3);
    Destroy(go);
    Frames(60);
    EXPECT_EQ(done, 0);
    EXPECT_FALSE(tw.IsActive());
    EXPECT_EQ(Tween::ActiveCount(), 0);
    tw.Kill(true);  // harmless on a dead target
    EXPECT_EQ(done, 0);
}

TEST_F(TweenTest, DelaysRestartLoopsAndEndlessLoops) {
    std::vector<float> values;
    Tween t = Tween::Float(0, 10, 0.1f, [&](float v) { values.push_back(v); })
                  .SetEase(Ease::Linear)
                  .SetDelay(0.05f)
                  .SetLoops(2, LoopType::Restart);
    Frames(2);
    EXPECT_TRUE(values.empty());  // still in its delay
    Frames(8);                    // 0.117 s into the tween: early in the second loop
    ASSERT_FALSE(values.empty());
    // The delay is spent once, before the first loop: 10 frames less 0.05 s put the tween 0.017 s
    // into its second loop, at about 1.67. The whole run takes 0.05 + 2 * 0.1 = 0.25 s, which is
    // 15 of the 16 frames.
    EXPECT_GT(values.back(), 0);
    EXPECT_LT(values.back(), 2);
    Frames(6);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(values.back(), 10);
    EXPECT_EQ(t.completedLoops(), 2);

    Image* fill = GameObject::CreateWith<RectTransform>("ring")->AddComponent<Image>();
    fill->fillAmount = 0;
    Tween forever = Tween::FillAmount(fill, 1, 0.2f).SetLoops(-1, LoopType::Yoyo);
    Frames(600);
    EXPECT_TRUE(forever.IsPlaying());
    // 10 s of 0.2 s loops make 50; one less allows for rounding in the summed frame times.
    EXPECT_GE(forever.completedLoops(), 49);
    forever.Pause();
    float held = fill->fillAmount;
    Frames(10);
    EXPECT_EQ(fill->fillAmount, held);
    forever.Play();
    Frames(1);
    EXPECT_NE(fill->fillAmount, held);
    forever.Kill();
}

TEST_F(TweenTest, CallbacksMayStartAndKillTweensAndBadInputIsHarmless) {
    int chained = 0;
    Tween::DelayedCall(0.05f, [&] {
        // The kill also stops the second call, due in the same frame, before its turn, while the
        // call started right after the kill survives. Had the second one run, chained would be at
        // least 100.
        Tween::KillAll();  // from inside the update
        Tween::DelayedCall(0.05f, [&] { ++chained; });
    });
    Tween::DelayedCall(0.05f, [&] { chained += 100; });  // killed by the first one's callback
    Frames(30);
    EXPECT_EQ(chained, 1);

    // A null target gives a handle that is not active, yet still takes the whole chain of calls
    // below.
    Tween none = Tween::Scale(nullptr, 2.0f, 1);
    EXPECT_FALSE(none.IsActive());
    none.SetEase(Ease::OutBack).SetLoops(3).Kill(true);
    // Despite a negative duration and zero loops the tween plays once: the next frame writes the
    // end value and finishes it.
    Tween negative = Tween::Scale(star, 5.0f, -1).SetLoops(0);
    Frames(1);
    EXPECT_EQ(star->localScale().x, 5);
    EXPECT_FALSE(negative.IsActive());
}

TEST_F(TweenTest, FirstTweenMayComeFromInsideAnotherSystemsHook) {
    // The tween system is made on first use, here while the app walks its systems.
    struct Spawner : EngineSystem {
        int* calls = nullptr;
        bool made = false;
        void FrameUpdate(float, float) override {
            // Without this guard each frame would start another call, and the count after 5 frames
            // would pass 1.
            if (made) return;
            made = true;
            Tween::DelayedCall(0.05f, [c = calls] { ++*c; });
        }
    };
    int calls = 0;
    auto spawner = std::make_unique<Spawner>();
    // Has to come before the move, which leaves this pointer empty and hands the spawner to the
    // app.
    spawner->calls = &calls;
    app.AddSystem(std::move(spawner));
    Frames(5);
    EXPECT_EQ(calls, 1);
}

TEST(TweenEase, CurvesStartAtZeroEndAtOneAndHaveTheirShape) {
    const Ease all[] = {Ease::Linear,  Ease::InSine,    Ease::OutSine,   Ease::InOutSine,  Ease::InQuad,
                        Ease::OutQuad, Ease::InOutQuad, Ease::InCubic,   Ease::OutCubic,   Ease::InOutCubic,
                        Ease::InBack,  Ease::OutBack,   Ease::InOutBack, Ease::OutElastic, Ease::OutBounce};
    for (Ease e : all) {
        SCOPED_TRACE(static_cast<int>(e));
        EXPECT_NEAR(EvaluateEase(e, 0), 0, 1e-6);
        EXPECT_NEAR(EvaluateEase(e, 1), 1, 1e-6);
    }
    struct Mid {
        Ease e;
        float at, value;
    };
    // InOutQuad is 2 * t * t in its first half, so 2 * 0.0625 = 0.125 at 0.25, and the mirror
    // image in its second, 1 - 0.125 = 0.875 at 0.75.
    const Mid mids[] = {{Ease::Linear, 0.3f, 0.3f},          {Ease::InQuad, 0.5f, 0.25f},
                        {Ease::OutQuad, 0.5f, 0.75f},        {Ease::InOutQuad, 0.25f, 0.125f},
                        {Ease::InOutQuad, 0.75f, 0.875f},    {Ease::InOutSine, 0.5f, 0.5f},
                        {Ease::InOutSine, 0.25f, 0.1464466f}};
    for (const Mid& m : mids) EXPECT_NEAR(EvaluateEase(m.e, m.at), m.value, 1e-5);
    // OutBack overshoots past 1 before settling; InBack dips below 0 first.
    float peak = 0, dip = 0;
    // The end points alone can't show an overshoot, so both curves are sampled in steps of 0.01.
    for (int i = 0; i <= 100; ++i) {
        peak = std::max(peak, EvaluateEase(Ease::OutBack, i / 100.0f));
        dip = std::min(dip, EvaluateEase(Ease::InBack, i / 100.0f));
    }
    EXPECT_GT(peak, 1.05f);
    EXPECT_LT(dip, -0.05f);
}

}  // namespace
