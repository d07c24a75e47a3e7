#pragma once
#include <cstdint>
#include <functional>

#include "engine/tween/Ease.h"

namespace engine {

class Object;

enum class LoopType { Restart, Yoyo };

// The state of one running tween, shared by the Tween handles and the tween system.
struct TweenCore {
    // Reads the start values when the tween starts (after its delay); writes the value for an
    // eased progress (may be null: a plain timer).
    std::function<void()> capture;
    std::function<void(float eased)> apply;
    std::function<void()> onComplete;
    std::function<void()> onUpdate;

    float duration = 0;
    float delay = 0;
    int loops = 1;  // -1: forever
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    bool unscaled = false;

    // The object whose destruction ends the tween silently, and its GameObject (for KillTarget).
    bool hasTarget = false;
    const Object* target = nullptr;
    const Object* owner = nullptr;
    uint32_t targetIndex = 0, targetGeneration = 0;

    double delayElapsed = 0;
    double elapsed = 0;
    uint64_t createdFrame = 0;
    bool started = false;
    bool paused = false;
    bool killed = false;
    bool completed = false;

    bool active() const { return !killed && !completed; }
    bool targetAlive() const;
    void SetTarget(const Object* t);
    // Moves the tween on by `dt` seconds of its own clock.
    void Advance(double dt);
    // Jumps to the end value and runs the completion callback (once).
    void Finish();
    int completedLoops() const;

private:
    void Apply(float progress);
};

}  // namespace engine
