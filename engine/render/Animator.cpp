/*
 * Drives an object through the states of a shared, read-only controller, keeping the clock,
 * parameter values and event handlers per animator. An Advance enters the default state if none is
 * active, tries transitions, moves the clock, applies the pose, then fires the clip events passed
 * in that step. Enter is the one path into a state; it sets the clock, marks the state as fresh
 * and bumps serial_, even on a restart, which lets FireEvents notice a switch made by a handler.
 * Parameter setters just store values, which TryTransitions reads on the next Advance.
 */
#include "engine/render/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/render/RenderSystem.h"

namespace engine {

using Type = AnimatorControllerParameterType;

void Animator::Awake() { RenderSystem::Ensure(); }

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    // state_ points into the controller just let go, so it is cleared before anything reads it.
    state_ = nullptr;
    ResetParameters();
    if (controller_ && !controller_->defaultState().empty()) Enter(controller_->defaultState(), 0);
}

void Animator::ResetParameters() {
    values_.clear();
    if (!controller_) return;
    // Each animator holds its own copy of the defaults. A parameter added to the controller later
    // is unknown here until the next reset.
    for (const AnimatorParameter& p : controller_->parameters())
        values_.push_back({p.name, p.type, p.defaultFloat, p.defaultInt, p.defaultBool});
}

void Animator::OnDisable() {
    if (keepAnimatorStateOnDisable || !controller_) return;
    ResetParameters();
    state_ = nullptr;
    if (!controller_->defaultState().empty()) Enter(controller_->defaultState(), 0);
}

void Animator::Warn(const std::string& key, const std::string& message) const {
    if (std::find(warned_.begin(), warned_.end(), key) != warned_.end()) return;
    warned_.push_back(key);
    Log::Warning("Animator '" + gameObject()->name + "': " + message);
}

bool Animator::Enter(const std::string& state, float normalizedTime) {
    const AnimatorState* s = controller_ ? controller_->FindState(state) : nullptr;
    if (!s) {
        Warn("state:" + state,
             controller_ ? "state '" + state + "' could not be found" : "has no controller");
        return false;
    }
    // state_ must be set before the clock, as clipLength() reads it. With a 2 s clip, a
    // normalizedTime of 0.5 starts at 1 s; negative values, or a state without a clip, start at 0.
    state_ = s;
    time_ = std::max(0.0f, normalizedTime) * clipLength();
    justEntered_ = true;
    ++serial_;
    return true;
}

void Animator::Play(const std::string& state, float normalizedTime) { Enter(state, normalizedTime); }

bool Animator::HasState(const std::string& state) const {
    return controller_ && controller_->FindState(state);
}

const Animator::Value* Animator::Find(const std::string& name) const {
    for (const Value& v : values_)
        if (v.name == name) return &v;
    return nullptr;
}

Animator::Value* Animator::Find(const std::string& name, Type type, bool forWrite) {
    auto* v = const_cast<Value*>(static_cast<const Animator*>(this)->Find(name));
    if (!v) {
        Warn("param:" + name, "parameter '" + name + "' does not exist");
        return nullptr;
    }
    // A trigger may be read as a bool but not written as one, so SetBool on a trigger warns and
    // leaves it unchanged.
    bool ok = v->type == type || (type == Type::Bool && v->type == Type::Trigger && !forWrite);
    if (!ok) {
        Warn("type:" + name, "parameter '" + name + "' has another type");
        return nullptr;
    }
    return v;
}

void Animator::SetTrigger(const std::string& name) {
    if (Value* v = Find(name, Type::Trigger, true)) v->b = true;
}
void Animator::ResetTrigger(const std::string& name) {
    if (Value* v = Find(name, Type::Trigger, true)) v->b = false;
}
void Animator::SetBool(const std::string& name, bool value) {
    if (Value* v = Find(name, Type::Bool, true)) v->b = value;
}
bool Animator::GetBool(const std::string& name) const {
    const Value* v = Find(name);
    return v && (v->type == Type::Bool || v->type == Type::Trigger) && v->b;
}
void Animator::SetFloat(const std::string& name, float value) {
    if (Value* v = Find(name, Type::Float, true)) v->f = value;
}
float Animator::GetFloat(const std::string& name) const {
    const Value* v = Find(name);
    return v && v->type == Type::Float ? v->f : 0;
}
void Animator::SetInteger(const std::string& name, int value) {
    if (Value* v = Find(name, Type::Int, true)) v->i = value;
}
int Animator::GetInteger(const std::string& name) const {
    const Value* v = Find(name);
    return v && v->type == Type::Int ? v->i : 0;
}
bool Animator::HasParameter(const std::string& name) const { return Find(name) != nullptr; }

int Animator::AddEvent(const std::string& functionName, std::function<void()> handler) {
    int id = nextHandler_++;
    handlers_.push_back({id, functionName, std::move(handler)});
    return id;
}

void Animator::RemoveEvent(int id) {
    std::erase_if(handlers_, [id](const Handler& h) { return h.id == id; });
}

void Animator::RemoveEvents(const std::string& functionName) {
    std::erase_if(handlers_, [&](const Handler& h) { return h.name == functionName; });
}

float Animator::clipLength() const { return state_ && state_->clip ? state_->clip->length() : 0; }

float Animator::normalizedTime() const {
    float len = clipLength();
    if (len > 0) return time_ / len;
    // Without a clip length there is no fraction to give: a fresh state reports 0, then 1 once an
    // Advance has completed, so an exit time of 1 is met on the following frame.
    return justEntered_ ? 0 : 1;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int) const {
    AnimatorStateInfo info;
    if (!state_) return info;
    info.name = state_->name;
    info.normalizedTime = normalizedTime();
    info.length = clipLength();
    info.loop = state_->clip && state_->clip->loop;
    return info;
}

const std::string& Animator::currentStateName() const {
    static const std::string none;
    return state_ ? state_->name : none;
}

bool Animator::Holds(const AnimatorCondition& c) const {
    const Value* v = Find(c.parameter);
    if (!v) {
        Warn("param:" + c.parameter, "parameter '" + c.parameter + "' does not exist");
        return false;
    }
    float num = v->type == Type::Int ? static_cast<float>(v->i) : v->f;
    switch (c.mode) {
        case AnimatorConditionMode::If:
            return v->b;
        case AnimatorConditionMode::IfNot:
            return !v->b;
        case AnimatorConditionMode::Greater:
            return num > c.threshold;
        case AnimatorConditionMode::Less:
            return num < c.threshold;
        case AnimatorConditionMode::Equals:
            return num == c.threshold;
        case AnimatorConditionMode::NotEqual:
            return num != c.threshold;
    }
    return false;
}

// Any-state transitions go before the state's own, and within a list the earliest one that passes
// wins. At most one switch happens per call, so a chain of states takes a frame per step.
bool Animator::TryTransitions() {
    auto attempt = [&](const AnimatorTransition& t, bool fromAny) {
        if (t.conditions.empty() && !t.hasExitTime) return false;
        if (fromAny && !t.canTransitionToSelf && state_ && t.destination == state_->name) return false;
        // The exit time is checked against the clock before this frame's step, and a fresh state
        // must complete one Advance first, even if Play started it past exitTime.
        if (t.hasExitTime && (justEntered_ || normalizedTime() < t.exitTime)) return false;
        for (const AnimatorCondition& c : t.conditions)
            if (!Holds(c)) return false;
        // Triggers are cleared only after every condition held; a trigger whose partner condition
        // fails stays set for a later frame.
        for (const AnimatorCondition& c : t.conditions)
            for (Value& v : values_)
                if (v.name == c.parameter && v.type == Type::Trigger) v.b = false;
        return Enter(t.destination, 0);
    };
    for (const AnimatorTransition& t : controller_->anyStateTransitions())
        if (attempt(t, true)) return true;
    if (state_)
        for (const AnimatorTransition& t : state_->transitions)
            if (attempt(t, false)) return true;
    return false;
}

void Animator::Sample() {
    if (!state_ || !state_->clip) return;
    const AnimationClip& clip = *state_->clip;
    float len = clip.length();
    float t = time_;
    // At 4.5 s into a 2 s clip, a loop shows 0.5 s and a one-shot holds 2 s. time_ itself keeps
    // growing, which normalizedTime() and FireEvents rely on.
    if (len > 0) t = clip.loop ? std::fmod(time_, len) : std::min(time_, len);
    clip.Sample(transform(), t);
}

bool Animator::FireEvents(float from, float to) {
    if (!state_ || !state_->clip) return true;
    const AnimationClip& clip = *state_->clip;
    std::vector<AnimationEvent> events = clip.events();
    if (events.empty()) return true;
    const float len = clip.length();
    const bool inclusive = justEntered_;
    std::vector<AnimationEvent> storage;
    // Event times are unrolled onto the state's running clock, pass by pass. In a 2 s loop going
    // from 1.9 to 2.6, passes 0 and 1 are checked: an event at 0.5 lies at 2.5 in pass 1 and
    // fires.
    if (clip.loop && len > 0) {
        long first = static_cast<long>(std::floor(from / len)),
             last = static_cast<long>(std::floor(to / len));
        last = std::min(last, first + 100);  // a tiny clip in a long frame: fire a bounded number of passes
        for (long k = first; k <= last; ++k)
            for (const AnimationEvent& e : events) {
                float at = static_cast<float>(k) * len + e.time;
                if ((inclusive ? at >= from : at > from) && at <= to) storage.push_back({at, e.functionName});
            }
    } else {
        // Capping at the clip's length lets an end event fire once: when the clock has reached
        // len, no event can lie after `from` and up to `end`.
        float end = std::min(to, len);
        for (const AnimationEvent& e : events)
            if ((inclusive ? e.time >= from : e.time > from) && e.time <= end) storage.push_back(e);
    }
    // Due events are collected before any handler runs, since a handler may switch state or
    // destroy this animator. `self` is tested before any member is touched.
    const uint64_t serial = serial_;
    Ref<Animator> self(this);
    for (const AnimationEvent& e : storage) {
        bool handled = false;
        // Handlers may add or remove handlers: call a copy.
        std::vector<Handler> hs = handlers_;
        for (const Handler& h : hs) {
            if (h.name != e.functionName || !h.fn) continue;
            handled = true;
            h.fn();
            if (!self || !isActiveAndEnabled() || serial_ != serial) return false;
        }
        if (!handled)
            Warn("event:" + e.functionName, "AnimationEvent '" + e.functionName + "' has no receiver");
    }
    return true;
}

void Animator::Advance(float deltaTime, float unscaledDeltaTime) {
    if (!controller_) return;
    if (!state_ && !controller_->defaultState().empty()) Enter(controller_->defaultState(), 0);
    if (!state_) return;
    TryTransitions();
    float dt = (updateMode == AnimatorUpdateMode::UnscaledTime ? unscaledDeltaTime : deltaTime) * speed *
               state_->speed;
    // A negative speed or non-finite delta freezes the clock for this frame, so `from` never
    // exceeds `to` in FireEvents.
    if (!std::isfinite(dt) || dt < 0) dt = 0;
    float from = time_;
    time_ += dt;
    Sample();
    if (FireEvents(from, time_)) {
        // Cleared last, because the inclusive event start needs it during a state's first frame.
        // After a handler switched states it stays set, so events at time 0 of the new state still
        // fire on the next Advance.
        justEntered_ = false;
        return;
    }
    // A handler switched states: show the new state's first pose now.
    Ref<Animator> self(this);
    if (self && isActiveAndEnabled() && state_) Sample();
}

}  // namespace engine
