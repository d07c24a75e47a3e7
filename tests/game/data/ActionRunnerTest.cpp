/*
 * Steps an engine App frame by frame and checks when work given to ActionRunner starts, repeats
 * and ends. Delayed actions follow scaled time, while conditions and coroutines run at once on
 * being handed over and then once per frame. The App is built first in each test and supplies the
 * frames.
 */
#include <gtest/gtest.h>

#include "engine/core/App.h"
#include "engine/core/Time.h"
#include "game/Singletons/ActionRunner.h"

using Sparkwell::Singletons::ActionRunner;

TEST(ActionRunner, WaitAndRunIsHeldByAStoppedClock) {
    engine::App app;
    int fired = 0;
    engine::Time::SetTimeScale(0);
    ActionRunner::WaitAndRun(0.5f, [&] { ++fired; });
    app.RunFrames(120);  // two seconds of real time
    EXPECT_EQ(fired, 0);
    engine::Time::SetTimeScale(1);
    // At 60 frames a second, 28 frames make about 0.47 s, short of the 0.5 s delay; four more
    // reach about 0.53 s.
    app.RunFrames(28);
    EXPECT_EQ(fired, 0);
    app.RunFrames(4);
    EXPECT_EQ(fired, 1);
    app.RunFrames(60);
    EXPECT_EQ(fired, 1);
}

TEST(ActionRunner, ConditionIsPolledOncePerFrameUntilTrue) {
    engine::App app;
    int calls = 0;
    engine::RoutineHandle h = ActionRunner::Run(std::function<bool()>([&] { return ++calls > 0; }));
    app.RunFrames(10);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(h.running());

    int polls = 0;
    h = ActionRunner::Run(std::function<bool()>([&] { return ++polls == 3; }));
    EXPECT_EQ(polls, 1);  // the first call is immediate
    app.RunFrames(2);
    EXPECT_EQ(polls, 3);
    EXPECT_TRUE(h.running());  // it ends after the frame of the true call
    app.RunFrames(5);
    EXPECT_EQ(polls, 3);
    EXPECT_FALSE(h.running());
}

TEST(ActionRunner, RoutinesRunOnAPersistentRunnerAndCanBeStopped) {
    engine::App app;
    int ticks = 0;
    auto counter = [](int* n) -> engine::Routine {
        for (;;) {
            ++*n;
            co_await engine::NextFrame{};
        }
    };
    engine::RoutineHandle h = ActionRunner::Run(counter(&ticks));
    app.RunFrames(3);
    // One tick comes from the immediate start and three from the frames.
    EXPECT_EQ(ticks, 4);
    ActionRunner::StopSpecificRoutine(h);
    app.RunFrames(3);
    EXPECT_EQ(ticks, 4);
    ActionRunner* runner = ActionRunner::Instance();
    EXPECT_EQ(runner->gameObject()->name, "ActionRunner");
    EXPECT_TRUE(runner->gameObject()->persistent());
}
