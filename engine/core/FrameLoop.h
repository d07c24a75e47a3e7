#pragma once
#include <cstdint>
#include <functional>
#include <limits>

namespace engine {

class App;

// Runs an App on real time: each frame is stepped with the real seconds since the previous one
// (the App caps and scales them, and runs the fixed steps), until the App asks to quit.
//
// Pacing: a renderer with vsync waits for the display itself; one without (SDL's software
// renderer) would spin, so SetPacing makes frames shorter than the given length sleep the rest.
// The clock and the sleep can be replaced, so a test drives the loop without waiting.
// Threading: the App's thread.
class FrameLoop {
public:
    using Clock = std::function<double()>;      // monotonic seconds
    using Sleep = std::function<void(double)>;  // seconds

    explicit FrameLoop(App& app);

    // The shortest frame in seconds; 0 (the default) never sleeps.
    void SetPacing(double minFrameSeconds) { minFrame_ = minFrameSeconds > 0 ? minFrameSeconds : 0; }
    // Null restores the steady clock or the thread sleep.
    void SetClock(Clock clock, Sleep sleep);

    // Called before and after each App::Step, on the loop's thread (input viewport, window
    // toggles, saves between frames).
    std::function<void()> beforeStep, afterStep;

    // Runs until the App asks to quit, or `maxFrames` frames ran; returns the frames run. The
    // first frame is stepped with 0 s.
    uint64_t Run(uint64_t maxFrames = std::numeric_limits<uint64_t>::max());

private:
    App& app_;
    double minFrame_ = 0;
    Clock clock_;
    Sleep sleep_;
};

}  // namespace engine
