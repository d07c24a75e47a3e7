/*
 * Steps one tween through delay, capture, legs and finish. Advance spends time on the delay,
 * captures the start value once, then either applies the progress within the current leg or hands
 * over to Finish, which Kill(true) also calls directly. A dead target turns either path into a
 * silent kill. User functions run inside try blocks, so an exception is logged and the tween
 * carries on.
 */
#include "engine/tween/TweenCore.h"

#include <cmath>
#include <exception>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace engine {

namespace {
// Absorbs rounding in summed frame times: 0.9999999 s at 0.5 s per leg counts as 2 loops, not 1.
constexpr double kEpsilon = 1e-6;

// A throwing callback is logged; it must not take the frame loop down.
void Call(const std::function<void()>& f, const char* what) {
    if (!f) return;
    try {
        f();
    } catch (const std::exception& e) {
        Log::Error(std::string("Tween ") + what + " threw: " + e.what());
    } catch (...) {
        Log::Error(std::string("Tween ") + what + " threw");
    }
}
}  // namespace

void TweenCore::SetTarget(const Object* t) {
    hasTarget = t != nullptr;
    target = t;
    owner = nullptr;
    if (!t) return;
    targetIndex = t->handleIndex();
    // Index and generation let targetAlive answer without touching the pointer, which may dangle
    // by then.
    targetGeneration = t->handleGeneration();
    if (auto* c = dynamic_cast<const Component*>(t)) owner = c->gameObject();
}

bool TweenCore::targetAlive() const { return !hasTarget || Object::IsAlive(targetIndex, targetGeneration); }

int TweenCore::completedLoops() const {
    if (duration <= 0) return completed ? std::max(loops, 1) : 0;
    return static_cast<int>(std::floor(elapsed / duration + kEpsilon));
}

void TweenCore::Apply(float progress) {
    if (!apply) return;
    float eased = EvaluateEase(ease, progress);
    try {
        apply(eased);
    } catch (const std::exception& e) {
        Log::Error(std::string("Tween update threw: ") + e.what());
    } catch (...) {
        Log::Error("Tween update threw");
    }
}

void TweenCore::Finish() {
    if (!active()) return;
    if (!targetAlive()) {
        killed = true;
        return;
    }
    // Finishing during the delay still needs the start value, since an even yoyo ends on it.
    if (!started) {
        started = true;
        Call(capture, "start");
    }
    // A yoyo with an even number of legs ends where it began.
    bool back = loopType == LoopType::Yoyo && loops > 0 && loops % 2 == 0;
    Apply(back ? 0.0f : 1.0f);
    // Set before the callbacks, so completing the tween again from one of them returns at once.
    completed = true;
    Call(onUpdate, "update callback");
    Call(onComplete, "completion callback");
}

void TweenCore::Advance(double dt) {
    if (!active() || paused) return;
    if (!targetAlive()) {
        killed = true;
        return;
    }
    if (delayElapsed < delay) {
        delayElapsed += dt;
        if (delayElapsed < delay - kEpsilon) return;
        // Time past the delay goes to the tween: a 0.5 s delay reached at 0.55 s leaves 0.05 s.
        dt = delayElapsed - delay;
        delayElapsed = delay;
    }
    if (!started) {
        started = true;
        Call(capture, "start");
        // The capture function may have killed or completed this tween.
        if (!active()) return;
    }
    elapsed += dt;
    double total = loops < 0 ? INFINITY : static_cast<double>(duration) * loops;
    if (duration <= 0 || elapsed >= total - kEpsilon) {
        Finish();
        return;
    }
    double legs = elapsed / duration;
    int leg = static_cast<int>(std::floor(legs));
    float p = static_cast<float>(legs - leg);
    // Odd legs run backwards: 0.7 s at 0.5 s per leg is leg 1 at 0.4, so progress is 0.6.
    if (loopType == LoopType::Yoyo && leg % 2 == 1) p = 1 - p;
    Apply(p);
    Call(onUpdate, "update callback");
}

}  // namespace engine
