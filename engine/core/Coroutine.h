#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class Behaviour;
class RoutineScheduler;

// What a suspended routine waits for.
struct NextFrame {};
struct WaitForFixedUpdate {};
struct WaitForSeconds {
    float seconds;
};
struct WaitForSecondsRealtime {
    float seconds;
};
struct WaitUntil {
    std::function<bool()> condition;
};
struct WaitWhile {
    std::function<bool()> condition;
};

struct RoutineState;

// A coroutine the engine resumes ("routines that wait and resume"). Write routines as member
// functions or free functions taking parameters by value; a capturing lambda must outlive it.
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    enum class Wait { None, NextFrame, FixedUpdate, Seconds, Realtime, Until, Child };

    struct promise_type {
        Wait wait = Wait::None;
        double until = 0;  // game or real time to resume at
        uint64_t readyFrame = 0;
        std::function<bool()> condition;
        bool invert = false;
        std::shared_ptr<RoutineState> child;
        RoutineState* state = nullptr;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        std::suspend_always await_transform(NextFrame);
        std::suspend_always await_transform(WaitForFixedUpdate);
        std::suspend_always await_transform(WaitForSeconds w);
        std::suspend_always await_transform(WaitForSecondsRealtime w);
        std::suspend_always await_transform(WaitUntil w);
        std::suspend_always await_transform(WaitWhile w);
        std::suspend_always await_transform(Routine child);
        std::suspend_always await_transform(class RoutineHandle h);
    };

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();
    Handle release() {
        auto h = handle_;
        handle_ = {};
        return h;
    }
    bool valid() const { return static_cast<bool>(handle_); }

private:
    Handle handle_;
};

struct RoutineState {
    Routine::Handle handle;
    uint64_t id = 0;
    uint32_t ownerIndex = 0, ownerGeneration = 0;
    bool hasOwner = false;
    const Behaviour* owner = nullptr;
    bool done = false;
    bool running = false;
    bool stopRequested = false;
    ~RoutineState();
};

// Handle to a started routine; stopping a finished or stopped one is harmless.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> s) : state_(std::move(s)) {}
    bool running() const;
    void Stop();
    std::shared_ptr<RoutineState> lock() const { return state_.lock(); }

private:
    std::weak_ptr<RoutineState> state_;
};

// Owns every live routine and resumes them at the frame phases of the loop.
class RoutineScheduler {
public:
    RoutineScheduler();
    ~RoutineScheduler();
    RoutineHandle Start(Routine r, const Behaviour* owner);
    // Resumes routines waiting for a fixed step (after the physics step).
    void ResumeFixed();
    // Resumes frame-based waits (after Update).
    void ResumeFrame();
    void StopOwnedBy(const Behaviour* owner);
    void StopAll();
    size_t count() const;
    static RoutineScheduler* current();

    // Clock used by the waits; set by the frame loop.
    struct Clock {
        double time = 0;      // scaled game time
        double realtime = 0;  // unscaled time since start-up
        uint64_t frame = 0;
    };
    static Clock& clock();

private:
    friend class RoutineHandle;
    void Step(const std::shared_ptr<RoutineState>& s);
    bool Ready(const std::shared_ptr<RoutineState>& s, bool fixedPhase);
    void Purge();
    std::vector<std::shared_ptr<RoutineState>> routines_;
    // Routines in the list per owner, so stopping an owner with none (most objects) costs nothing.
    std::unordered_map<const Behaviour*, size_t> owned_;
    uint64_t nextId_ = 1;
    int depth_ = 0;
};

}  // namespace engine
