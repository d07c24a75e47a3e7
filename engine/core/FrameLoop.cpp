/*
 * Steps an App in a loop with the time measured from one frame's start to the next, so the hooks
 * and the pacing sleep count towards the following step.
 */
#include "engine/core/FrameLoop.h"

#include <chrono>
#include <thread>

#include "engine/core/App.h"

namespace engine {
namespace {
double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
void ThreadSleep(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }
}  // namespace

FrameLoop::FrameLoop(App& app) : app_(app), clock_(SteadySeconds), sleep_(ThreadSleep) {}

void FrameLoop::SetClock(Clock clock, Sleep sleep) {
    clock_ = clock ? std::move(clock) : Clock(SteadySeconds);
    sleep_ = sleep ? std::move(sleep) : Sleep(ThreadSleep);
}

uint64_t FrameLoop::Run(uint64_t maxFrames) {
    uint64_t frames = 0;
    double last = clock_();
    while (!app_.quitRequested() && frames < maxFrames) {
        const double start = clock_();
        const double dt = start - last;
        last = start;
        if (beforeStep) beforeStep();
        // A replaced clock may stand still or step back; the App then gets 0 rather than a
        // negative time.
        app_.Step(dt > 0 ? dt : 0);
        if (afterStep) afterStep();
        ++frames;
        if (minFrame_ > 0) {
            const double spent = clock_() - start;
            // With minFrame_ at 0.02 and 0.015 spent, it sleeps the remaining 0.005.
            if (spent < minFrame_) sleep_(minFrame_ - spent);
        }
    }
    return frames;
}

}  // namespace engine
