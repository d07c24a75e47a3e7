#pragma once
#include <functional>
#include <memory>

#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenCore.h"

namespace engine {

class CanvasGroup;
class Graphic;
class Image;
class Object;
class RectTransform;
class Transform;

// A handle to a tween: a value moving from where it is when the tween starts to an end value
// over `duration` seconds, shaped by an ease (OutQuad unless set), possibly delayed and looped.
// Copies share the tween. Settings are chained right after creation:
//
//   Tween::Scale(star, 1.3f, 0.15f).SetEase(Ease::InOutSine).SetLoops(2, LoopType::Yoyo);
//   Tween::DelayedCall(0.1f, [this] { ShowHands(); });
//
// Scaled tweens stop while Time::timeScale() is 0; SetUpdate(true) runs one on real time. A
// tween whose target was destroyed stops without calling back. `loops` counts legs: a yoyo of
// 2 loops goes there and back; -1 repeats forever. Every method is harmless on a default-made,
// finished or killed tween.
class Tween {
public:
    Tween() = default;

    static Tween Scale(Transform* t, Vector3 to, float duration);
    static Tween Scale(Transform* t, float to, float duration);
    static Tween Move(Transform* t, Vector3 to, float duration);       // world position
    static Tween LocalMove(Transform* t, Vector3 to, float duration);  // local position
    static Tween Rotate(Transform* t, float degrees, float duration);  // world rotation
    static Tween LocalRotate(Transform* t, float degrees, float duration);
    static Tween AnchorPos(RectTransform* t, Vector2 to, float duration);
    // Alpha of a graphic's colour, or of a canvas group.
    static Tween Fade(Graphic* g, float alpha, float duration);
    static Tween Fade(CanvasGroup* g, float alpha, float duration);
    static Tween ColorTo(Graphic* g, Color to, float duration);
    static Tween FillAmount(Image* image, float to, float duration);
    // A plain value; `onValue` receives it every frame.
    static Tween Float(float from, float to, float duration, std::function<void(float)> onValue);
    static Tween To(std::function<float()> getter, std::function<void(float)> setter, float to,
                    float duration);
    // Calls `fn` once after `seconds`, on real time unless `unscaled` is false.
    static Tween DelayedCall(float seconds, std::function<void()> fn, bool unscaled = true);

    // Stops every tween and delayed call; with complete, they jump to their ends and call back
    // first. Returns how many were running.
    static int KillAll(bool complete = false);
    // The same for the tweens on `target` (the tweened component, or its GameObject).
    static int KillTarget(const Object* target, bool complete = false);
    static bool IsTweening(const Object* target);
    static int ActiveCount();

    Tween& SetEase(Ease e);
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetDelay(float seconds);
    // true: real (unscaled) time.
    Tween& SetUpdate(bool unscaled);
    // The object the tween belongs to, for KillTarget and the destroyed-target stop (tweens on
    // a transform or graphic have it already).
    Tween& SetTarget(const Object* target);
    Tween& OnComplete(std::function<void()> fn);
    Tween& OnUpdate(std::function<void()> fn);

    void Kill(bool complete = false);
    void Complete() { Kill(true); }
    void Pause();
    void Play();

    bool IsActive() const;   // neither finished nor killed, target alive
    bool IsPlaying() const;  // active and not paused
    bool IsComplete() const;
    float elapsed() const;  // seconds since the delay ended
    int completedLoops() const;
    explicit operator bool() const { return IsActive(); }

private:
    explicit Tween(std::shared_ptr<TweenCore> core) : core_(std::move(core)) {}
    static Tween Make(const Object* target, float duration, std::function<void()> capture,
                      std::function<void(float)> apply);
    std::shared_ptr<TweenCore> core_;
};

}  // namespace engine
