#include <gtest/gtest.h>

#include <vector>

#include "engine/core/App.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// Records each frame's real delta and asks to quit after `frames` frames.
class DeltaRecorder : public Behaviour {
public:
    std::vector<float> deltas;
    int quitAfter = 0;
    void Update() override {
        deltas.push_back(Time::unscaledDeltaTime());
        if (static_cast<int>(deltas.size()) == quitAfter) App::current()->RequestQuit();
    }
};

// A clock that only the test moves on, and a sleep that records and moves it on.
struct FakeClock {
    double now = 100;
    std::vector<double> sleeps;
    void Use(FrameLoop& loop) {
        loop.SetClock([this] { return now; },
                      [this](double s) {
                          sleeps.push_back(s);
                          now += s;
                      });
    }
};

TEST(FrameLoop, StepsRealElapsedTimeAndEndsWhenTheAppQuits) {
    App app;
    auto* rec = GameObject::Create("rec")->AddComponent<DeltaRecorder>();
    rec->quitAfter = 4;
    FakeClock clock;
    const double costs[] = {0.010, 0.050, 0.5, 0.020};
    int frame = 0;
    FrameLoop loop(app);
    clock.Use(loop);
    int before = 0;
    loop.beforeStep = [&] { ++before; };
    loop.afterStep = [&] { clock.now += costs[frame++ % 4]; };
    EXPECT_EQ(loop.Run(), 4u);
    EXPECT_EQ(before, 4);
    // The first frame has no previous one; each next one gets what the previous frame took.
    ASSERT_EQ(rec->deltas.size(), 4u);
    EXPECT_FLOAT_EQ(rec->deltas[0], 0);
    EXPECT_FLOAT_EQ(rec->deltas[1], 0.010f);
    EXPECT_FLOAT_EQ(rec->deltas[2], 0.050f);
    EXPECT_FLOAT_EQ(rec->deltas[3], 0.5f);
    EXPECT_TRUE(clock.sleeps.empty());  // no pacing unless asked
}

TEST(FrameLoop, PacingSleepsTheRestOfAShortFrameOnly) {
    App app;
    auto* rec = GameObject::Create("rec")->AddComponent<DeltaRecorder>();
    FakeClock clock;
    const double costs[] = {0.004, 0.030, 0.010};
    int frame = 0;
    FrameLoop loop(app);
    loop.SetPacing(1.0 / 60.0);
    clock.Use(loop);
    loop.afterStep = [&] { clock.now += costs[frame++]; };
    EXPECT_EQ(loop.Run(3), 3u);
    ASSERT_EQ(clock.sleeps.size(), 2u);  // the 30 ms frame is long enough
    EXPECT_NEAR(clock.sleeps[0], 1.0 / 60.0 - 0.004, 1e-9);
    EXPECT_NEAR(clock.sleeps[1], 1.0 / 60.0 - 0.010, 1e-9);
    // A paced frame counts its sleep: the next frame sees a whole 1/60 s.
    EXPECT_NEAR(rec->deltas[1], 1.0 / 60.0, 1e-6);
    EXPECT_NEAR(rec->deltas[2], 0.030, 1e-6);
}

}  // namespace
}  // namespace engine
