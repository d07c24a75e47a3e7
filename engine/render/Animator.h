#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/render/AnimatorController.h"

namespace engine {

enum class AnimatorUpdateMode { Normal, UnscaledTime };

struct AnimatorStateInfo {
    std::string name;
    float normalizedTime = 0;  // 1 per pass of the clip; keeps growing past 1
    float length = 0;
    bool loop = false;
    bool IsName(const std::string& n) const { return name == n; }
};

// Plays an AnimatorController on its object: one state at a time, its clip sampled every frame after
// Update (scaled time, or unscaled with UnscaledTime), transitions taken on parameters and exit times.
// Clip events call the handlers registered with AddEvent under the event's function name, after the
// frame's pose is applied; an event with no handler logs one warning. Disabling the object resets the
// state machine to its default state and parameters (unless keepAnimatorStateOnDisable).
class Animator : public Behaviour {
public:
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    float speed = 1;
    bool keepAnimatorStateOnDisable = false;

    // Enters the default state with the parameters at their defaults.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& runtimeAnimatorController() const { return controller_; }

    // Switches to the state at once (restarting it when it is already playing); an unknown state logs a
    // warning and changes nothing.
    void Play(const std::string& state, float normalizedTime = 0);
    bool HasState(const std::string& state) const;

    // Unknown parameters or a wrong type log a warning (once per name) and are ignored.
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;
    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const;
    bool HasParameter(const std::string& name) const;

    // Returns an id for RemoveEvent.
    int AddEvent(const std::string& functionName, std::function<void()> handler);
    void RemoveEvent(int id);
    void RemoveEvents(const std::string& functionName);

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
    const std::string& currentStateName() const;

    // One frame; the render system calls it.
    void Advance(float deltaTime, float unscaledDeltaTime);

    void Awake() override;
    void OnDisable() override;

private:
    struct Value {
        std::string name;
        AnimatorControllerParameterType type;
        float f = 0;
        int i = 0;
        bool b = false;
    };
    struct Handler {
        int id;
        std::string name;
        std::function<void()> fn;
    };
    Value* Find(const std::string& name, AnimatorControllerParameterType type, bool forWrite);
    const Value* Find(const std::string& name) const;
    void Warn(const std::string& key, const std::string& message) const;
    void ResetParameters();
    bool Enter(const std::string& state, float normalizedTime);
    bool TryTransitions();
    bool Holds(const AnimatorCondition& c) const;
    float clipLength() const;
    float normalizedTime() const;
    // Fires the events in (from, to] (from inclusive right after entering). False when a handler
    // changed the state or switched the animator off.
    bool FireEvents(float from, float to);
    void Sample();

    std::shared_ptr<const AnimatorController> controller_;
    const AnimatorState* state_ = nullptr;
    float time_ = 0;  // seconds into the state
    bool justEntered_ = false;
    uint64_t serial_ = 0;  // bumped on every state entry
    std::vector<Value> values_;
    std::vector<Handler> handlers_;
    int nextHandler_ = 1;
    mutable std::vector<std::string> warned_;
};

}  // namespace engine
