#pragma once
#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"

namespace engine {

class Object;
struct TweenCore;

// Runs the tweens and delayed calls of the app after Update and the routines. Made on first
// use. A tween made during a frame starts moving in the next frame.
class TweenSystem : public EngineSystem {
public:
    // The running app's tween system; null (with a logged error) without an app.
    static TweenSystem* Get();
    // The existing one, without creating it.
    static TweenSystem* Find();

    void Add(std::shared_ptr<TweenCore> t);
    int KillAll(bool complete);
    int KillTarget(const Object* target, bool complete);
    bool IsTweening(const Object* target) const;
    int activeCount() const;

    void FrameUpdate(float deltaTime, float unscaledDeltaTime) override;
    int order() const override { return 100; }

private:
    static bool Matches(const TweenCore& t, const Object* target);
    // Kills (or completes) the active tweens `pick` accepts; how many.
    template <class Pick>
    int KillWhere(Pick pick, bool complete);
    void Purge();
    std::vector<std::shared_ptr<TweenCore>> tweens_;
    int depth_ = 0;
};

}  // namespace engine
