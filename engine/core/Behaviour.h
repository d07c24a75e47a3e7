#pragma once
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"

namespace engine {

class Collider2D;
struct Collision2D;

// A component with an enabled switch and the per-frame, physics and application callbacks.
class Behaviour : public Component {
public:
    ~Behaviour() override;
    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    bool isActiveAndEnabled() const;

    RoutineHandle StartCoroutine(Routine r);
    void StopCoroutine(RoutineHandle& h) { h.Stop(); }
    void StopAllCoroutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    virtual void OnCollisionEnter2D(const Collision2D&) {}
    virtual void OnCollisionStay2D(const Collision2D&) {}
    virtual void OnCollisionExit2D(const Collision2D&) {}
    virtual void OnTriggerEnter2D(Collider2D*) {}
    virtual void OnTriggerStay2D(Collider2D*) {}
    virtual void OnTriggerExit2D(Collider2D*) {}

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
    size_t sceneIndex_ = 0;
};

}  // namespace engine
