#pragma once

namespace engine {

// A part of the engine the frame loop drives (physics, tweens, audio, rendering...).
// Hooks run at fixed points of the frame; see App::Step.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    // Inside each fixed step, after FixedUpdate: the physics step and its callbacks.
    virtual void FixedStep(float dt) {}
    // After Update and the routines: tweens, delayed calls, particles, animators, audio.
    virtual void FrameUpdate(float deltaTime, float unscaledDeltaTime) {}
    // After LateUpdate and end-of-frame destruction.
    virtual void Render() {}
    // Lower runs first within a hook.
    virtual int order() const { return 0; }
};

}  // namespace engine
