/*
 * Builds tweens and forwards handle calls to the shared TweenCore. The property factories reject a
 * null target, get a capture and apply pair from Between and pass both to Make, which hands the
 * core to the app's TweenSystem; the system's frame update drives it from there. The setters only
 * write fields that Advance and Finish read later, so a chain right after creation takes effect
 * before the first step. Static kills and queries reach the system without creating it. A handle
 * with no core ignores setters and answers false or 0.
 */
#include "engine/tween/Tween.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// Not clamped: an eased progress of 1.1 from 0 to 10 gives 11, which is how Back and Elastic
// overshoot their end value.
float LerpU(float a, float b, float t) { return a + (b - a) * t; }
Vector2 LerpU(Vector2 a, Vector2 b, float t) { return {LerpU(a.x, b.x, t), LerpU(a.y, b.y, t)}; }
Vector3 LerpU(Vector3 a, Vector3 b, float t) {
    return {LerpU(a.x, b.x, t), LerpU(a.y, b.y, t), LerpU(a.z, b.z, t)};
}
Color LerpU(Color a, Color b, float t) {
    return {LerpU(a.r, b.r, t), LerpU(a.g, b.g, t), LerpU(a.b, b.b, t), LerpU(a.a, b.a, t)};
}

// A tween from a value read at start to `to`, written through `set`.
template <class V, class Get, class Set>
std::pair<std::function<void()>, std::function<void(float)>> Between(Get get, Set set, V to) {
    // The start value sits on the heap because two separate closures need it: capture fills it and
    // apply reads it on every step. Capturing it by value would leave apply with its own copy that
    // capture never updates.
    auto from = std::make_shared<V>();
    return {[from, get] { *from = get(); }, [from, set, to](float e) { set(LerpU(*from, to, e)); }};
}

// True means the caller must return an empty handle at once; the closures built after this check
// dereference the target.
bool Missing(const void* target, const char* what) {
    if (target) return false;
    Log::Error(std::string("Tween: ") + what + " of a null target");
    return true;
}
}  // namespace

Tween Tween::Make(const Object* target, float duration, std::function<void()> capture,
                  std::function<void(float)> apply) {
    // Without an app the handle stays empty, so chained settings and any completion callback are
    // dropped.
    TweenSystem* sys = TweenSystem::Get();
    if (!sys) return {};
    auto core = std::make_shared<TweenCore>();
    // The finite test is needed because NaN passes a plain `< 0` check. A zero duration jumps to
    // the end on the first step after the delay.
    if (!std::isfinite(duration) || duration < 0) {
        Log::Warning("Tween: duration " + std::to_string(duration) + " is not a time; using 0");
        duration = 0;
    }
    core->duration = duration;
    core->capture = std::move(capture);
    core->apply = std::move(apply);
    // A null target is allowed: the tween then counts as having a living target and KillTarget
    // cannot match it.
    core->SetTarget(target);
    sys->Add(core);
    return Tween(core);
}

Tween Tween::Scale(Transform* t, Vector3 to, float duration) {
    if (Missing(t, "Scale")) return {};
    auto [cap, app] =
        Between<Vector3>([t] { return t->localScale(); }, [t](Vector3 v) { t->SetLocalScale(v); }, to);
    return Make(t, duration, cap, app);
}

Tween Tween::Scale(Transform* t, float to, float duration) { return Scale(t, Vector3{to, to, to}, duration); }

Tween Tween::Move(Transform* t, Vector3 to, float duration) {
    if (Missing(t, "Move")) return {};
    auto [cap, app] =
        Between<Vector3>([t] { return t->position(); }, [t](Vector3 v) { t->SetPosition(v); }, to);
    return Make(t, duration, cap, app);
}

Tween Tween::LocalMove(Transform* t, Vector3 to, float duration) {
    if (Missing(t, "LocalMove")) return {};
    auto [cap, app] =
        Between<Vector3>([t] { return t->localPosition(); }, [t](Vector3 v) { t->SetLocalPosition(v); }, to);
    return Make(t, duration, cap, app);
}

// Degrees are blended as plain numbers, not along the shorter arc: from a reading of 350 to 10,
// the halfway value is 180.
Tween Tween::Rotate(Transform* t, float degrees, float duration) {
    if (Missing(t, "Rotate")) return {};
    auto [cap, app] =
        Between<float>([t] { return t->rotation(); }, [t](float v) { t->SetRotation(v); }, degrees);
    return Make(t, duration, cap, app);
}

Tween Tween::LocalRotate(Transform* t, float degrees, float duration) {
    if (Missing(t, "LocalRotate")) return {};
    auto [cap, app] =
        Between<float>([t] { return t->localRotation(); }, [t](float v) { t->SetLocalRotation(v); }, degrees);
    return Make(t, duration, cap, app);
}

Tween Tween::AnchorPos(RectTransform* t, Vector2 to, float duration) {
    if (Missing(t, "AnchorPos")) return {};
    auto [cap, app] = Between<Vector2>([t] { return t->anchoredPosition(); },
                                       [t](Vector2 v) { t->SetAnchoredPosition(v); }, to);
    return Make(t, duration, cap, app);
}

Tween Tween::Fade(Graphic* g, float alpha, float duration) {
    if (Missing(g, "Fade")) return {};
    auto [cap, app] = Between<float>([g] { return g->color.a; }, [g](float a) { g->color.a = a; }, alpha);
    return Make(g, duration, cap, app);
}

Tween Tween::Fade(CanvasGroup* g, float alpha, float duration) {
    if (Missing(g, "Fade")) return {};
    auto [cap, app] = Between<float>([g] { return g->alpha; }, [g](float a) { g->alpha = a; }, alpha);
    return Make(g, duration, cap, app);
}

Tween Tween::ColorTo(Graphic* g, Color to, float duration) {
    if (Missing(g, "ColorTo")) return {};
    auto [cap, app] = Between<Color>([g] { return g->color; }, [g](Color c) { g->color = c; }, to);
    return Make(g, duration, cap, app);
}

Tween Tween::FillAmount(Image* image, float to, float duration) {
    if (Missing(image, "FillAmount")) return {};
    // The clamp holds the fill in 0..1 when an ease overshoots or `to` lies outside that range; a
    // blended 1.2 is written as 1.
    auto [cap, app] = Between<float>([image] { return image->fillAmount; },
                                     [image](float v) { image->fillAmount = Mathf::Clamp01(v); }, to);
    return Make(image, duration, cap, app);
}

Tween Tween::Float(float from, float to, float duration, std::function<void(float)> onValue) {
    // With no receiver the tween still runs as a timer, so its delay, loops and callbacks work.
    if (!onValue) return Make(nullptr, duration, nullptr, nullptr);
    return Make(nullptr, duration, nullptr,
                [from, to, onValue = std::move(onValue)](float e) { onValue(LerpU(from, to, e)); });
}

// No target is recorded, so whatever the two functions capture must outlive the tween, unless
// SetTarget ties it to an object.
Tween Tween::To(std::function<float()> getter, std::function<void(float)> setter, float to, float duration) {
    if (!getter || !setter) {
        Log::Error("Tween: To needs a getter and a setter");
        return {};
    }
    auto [cap, app] = Between<float>(std::move(getter), std::move(setter), to);
    return Make(nullptr, duration, cap, app);
}

Tween Tween::DelayedCall(float seconds, std::function<void()> fn, bool unscaled) {
    // The wait is the tween's duration, not its delay, so elapsed() counts it. Completing the
    // handle early runs `fn` right away; a plain kill drops it.
    Tween t = Make(nullptr, seconds, nullptr, nullptr);
    if (t.core_) {
        t.core_->ease = Ease::Linear;
        t.core_->unscaled = unscaled;
        t.core_->onComplete = std::move(fn);
    }
    return t;
}

int Tween::KillAll(bool complete) {
    // Find instead of Get: with no app or no tweens yet there is nothing to kill, and that is
    // neither an error nor a reason to create the system.
    TweenSystem* s = TweenSystem::Find();
    return s ? s->KillAll(complete) : 0;
}

int Tween::KillTarget(const Object* target, bool complete) {
    TweenSystem* s = TweenSystem::Find();
    return s ? s->KillTarget(target, complete) : 0;
}

bool Tween::IsTweening(const Object* target) {
    TweenSystem* s = TweenSystem::Find();
    return s && s->IsTweening(target);
}

int Tween::ActiveCount() {
    TweenSystem* s = TweenSystem::Find();
    return s ? s->activeCount() : 0;
}

Tween& Tween::SetEase(Ease e) {
    if (core_) core_->ease = e;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (!core_) return *this;
    // Only -1 means endless; 0 and -2 both become 1.
    if (loops == 0 || loops < -1) {
        Log::Warning("Tween: " + std::to_string(loops) + " loops is not a count; using 1");
        loops = 1;
    }
    // A leg of no length cannot repeat, as Advance finishes such a tween on its first step.
    if (loops == -1 && core_->duration <= 0) {
        Log::Warning("Tween: endless loops need a duration; the tween runs once");
        loops = 1;
    }
    core_->loops = loops;
    core_->loopType = type;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    // NaN, infinite and negative delays become 0. Advance compares with this field on each step,
    // so raising it on a running tween holds the tween again for the difference.
    if (core_) core_->delay = std::isfinite(seconds) && seconds > 0 ? seconds : 0;
    return *this;
}

Tween& Tween::SetUpdate(bool unscaled) {
    if (core_) core_->unscaled = unscaled;
    return *this;
}

Tween& Tween::SetTarget(const Object* target) {
    // Changes whose destruction ends the tween and what KillTarget matches; values still go to the
    // object captured at creation.
    if (core_) core_->SetTarget(target);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
    if (core_) core_->onComplete = std::move(fn);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> fn) {
    if (core_) core_->onUpdate = std::move(fn);
    return *this;
}

void Tween::Kill(bool complete) {
    // A plain kill only sets a flag and the system removes the core in a later Purge, so a
    // callback can kill its own tween while the system is stepping it.
    if (!core_ || !core_->active()) return;
    if (complete)
        core_->Finish();
    else
        core_->killed = true;
}

void Tween::Pause() {
    // Advance returns early while this is set, so the delay stands still too. Kill(true) still
    // finishes a paused tween.
    if (core_) core_->paused = true;
}
void Tween::Play() {
    if (core_) core_->paused = false;
}

// The target is tested here because the killed flag is set only when the tween is next stepped or
// finished; the answer is right as soon as the target is gone.
bool Tween::IsActive() const { return core_ && core_->active() && core_->targetAlive(); }
bool Tween::IsPlaying() const { return IsActive() && !core_->paused; }
bool Tween::IsComplete() const { return core_ && core_->completed; }
float Tween::elapsed() const { return core_ ? static_cast<float>(core_->elapsed) : 0; }
int Tween::completedLoops() const { return core_ ? core_->completedLoops() : 0; }

}  // namespace engine
