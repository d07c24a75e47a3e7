#pragma once
#include <cstdint>

namespace engine {

// The game clock, advanced by App::Step. Every value is in seconds (frameCount in frames).
//
// Scaled time (deltaTime, time, fixedTime) runs at timeScale; unscaled and real time do not. A
// frame's scaled delta is its real delta capped at maximumDeltaTime (1/3 s), times timeScale.
// Inside FixedUpdate and the physics callbacks (inFixedTimeStep()), deltaTime() reads
// fixedDeltaTime (0.02 s) and time() the fixed clock. The headless runs advance 1/60 s of real
// time a frame, so their clock is exact and repeatable.
//
// Threading: each App has its own clock (App::current()'s is the one read); with no App, each
// thread has one.
class Time {
public:
    static float deltaTime() { return s().inFixed ? s().fixedDeltaTime : s().deltaTime; }
    static float unscaledDeltaTime() { return s().unscaledDeltaTime; }
    static float time() { return static_cast<float>(s().inFixed ? s().fixedTime : s().time); }
    static double timeAsDouble() { return s().inFixed ? s().fixedTime : s().time; }
    static float unscaledTime() { return static_cast<float>(s().unscaledTime); }
    static float fixedDeltaTime() { return s().fixedDeltaTime; }
    static float fixedTime() { return static_cast<float>(s().fixedTime); }
    static float timeScale() { return s().timeScale; }
    // Negative values are ignored; the new scale applies from the next frame's time step.
    static void SetTimeScale(float scale) {
        if (scale >= 0) s().timeScale = scale;
    }
    // Real seconds stepped since the clock was reset (the App was made); never scaled or capped.
    static float realtimeSinceStartup() { return static_cast<float>(s().realtime); }
    static double realtimeAsDouble() { return s().realtime; }
    static uint64_t frameCount() { return s().frameCount; }
    // Game time since the active scene was loaded (since start-up before any load).
    static float timeSinceLevelLoad() { return static_cast<float>(timeAsDouble() - s().levelLoadTime); }
    static bool inFixedTimeStep() { return s().inFixed; }
    static constexpr float maximumDeltaTime = 1.0f / 3.0f;

    struct State {
        float deltaTime = 0, unscaledDeltaTime = 0, fixedDeltaTime = 0.02f, timeScale = 1;
        double time = 0, unscaledTime = 0, fixedTime = 0, realtime = 0, levelLoadTime = 0;
        uint64_t frameCount = 0;
        bool inFixed = false;
    };
    static State& s();
    static void Reset() { s() = State{}; }
};

}  // namespace engine
