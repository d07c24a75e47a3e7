#pragma once
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"

namespace engine {

class Collider2D;
struct Collision2D;

// A component with an enabled switch and the per-frame, physics and application callbacks: the
// base of every game component. Override the hooks you need; each default does nothing.
//
// Order, per behaviour: Awake → OnEnable → Start → (FixedUpdate | Update | LateUpdate, each frame
// in the order of App::Step) → OnDisable → OnDestroy. Awake and OnDestroy run once; OnEnable and
// OnDisable pair up each time the behaviour becomes active and enabled, and stops being so.
// Between behaviours of one phase the order is the order they were added; rely on none finer.
//
// Allowed in every hook: creating, instantiating, destroying, activating and deactivating objects,
// enabling behaviours, starting routines, changing bodies and colliders (the physics world sees
// the changes after its step). `Destroy` is deferred: the object stays usable until the end of the
// frame. Never `DestroyImmediate` an object whose hook is running.
//
// Threading: the thread of its App only, like everything in the scene.
class Behaviour : public Component {
public:
    ~Behaviour() override;
    // The switch of this behaviour alone. A disabled behaviour gets no Update hooks, but its
    // routines keep running and it still receives the physics callbacks.
    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    bool isActiveAndEnabled() const;

    // Routines belong to this behaviour: they stop when its object is deactivated (and do not come
    // back) or destroyed, not when the behaviour is disabled.
    RoutineHandle StartCoroutine(Routine r);
    void StopCoroutine(RoutineHandle& h) { h.Stop(); }
    void StopAllCoroutines();

    // Once, when the object is first active in the hierarchy: at once from AddComponent, or once a
    // whole template is built from Instantiate, before it returns. Other components of the same
    // object exist; their Awake may not have run yet. Runs even when the behaviour is disabled.
    virtual void Awake() {}
    // Each time it becomes active and enabled; right after Awake the first time.
    virtual void OnEnable() {}
    // Once, before its first FixedUpdate or Update, at the next start phase (the frame's start, and
    // again after Update and after the systems): every Awake of the objects built with it has run.
    // A behaviour that is not enabled waits; one never enabled never starts.
    virtual void Start() {}
    // Each fixed step (0.02 s of scaled time; 0..n times a frame, none while timeScale is 0),
    // before the physics step. Time::deltaTime() reads the fixed step here.
    // These three defaults tell the scene they are not overridden, and it stops calling them (most
    // behaviours override none): an override must not call the default.
    virtual void FixedUpdate() { idleHooks_ |= kIdleFixedUpdate; }
    // Once a frame, after the fixed steps. Input is the frame's.
    virtual void Update() { idleHooks_ |= kIdleUpdate; }
    // Once a frame, after every Update, routine and tween: for what follows others (cameras).
    virtual void LateUpdate() { idleHooks_ |= kIdleLateUpdate; }
    // When it stops being active and enabled, and before OnDestroy.
    virtual void OnDisable() {}
    // Once, at the end of the frame Destroy was called in (after OnDisable), or when the scene is
    // unloaded. Only for behaviours that got Awake. Ref<>s to the object read null afterwards.
    virtual void OnDestroy() {}

    // Physics callbacks, after each fixed step, sorted by stable ids, to the behaviours of the
    // colliders' object and of its body's object that are active and not being destroyed (enabled
    // or not). `Collision2D` and the other collider are valid during the call only; the normal
    // points from the other collider to this one. Stay comes every fixed step while touching; exit
    // also when either side is disabled or destroyed.
    virtual void OnCollisionEnter2D(const Collision2D&) {}
    virtual void OnCollisionStay2D(const Collision2D&) {}
    virtual void OnCollisionExit2D(const Collision2D&) {}
    virtual void OnTriggerEnter2D(Collider2D*) {}
    virtual void OnTriggerStay2D(Collider2D*) {}
    virtual void OnTriggerExit2D(Collider2D*) {}

    // Application events, to active and enabled behaviours (pause and focus: only started ones).
    // Pause and focus arrive at the start of a frame, before its Start and fixed steps: the window
    // minimised or restored, focus lost or gained. The quit comes once, after the last frame.
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationFocus(bool focused) {}
    virtual void OnApplicationQuit() {}

    bool started() const { return started_; }

private:
    friend class Scene;
    friend class GameObject;
    bool enabled_ = true;
    bool awoken_ = false;
    bool on_ = false;  // OnEnable delivered, OnDisable not yet
    bool started_ = false;
    bool destroyed_ = false;
    // The per-frame hooks found not overridden (a default ran).
    enum : uint8_t { kIdleFixedUpdate = 1, kIdleUpdate = 2, kIdleLateUpdate = 4 };
    uint8_t idleHooks_ = 0;
    size_t sceneIndex_ = 0;
};

}  // namespace engine
