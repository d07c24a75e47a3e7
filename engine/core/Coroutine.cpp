/*
 * Runs coroutines cooperatively on the thread that drives the scheduler. Each co_await goes
 * through an await_transform overload that records in the promise what to wait for and then
 * suspends; the resume passes poll those records with Ready and continue the coroutine through
 * Step. Stopping or finishing marks a state done and frees its frame, at the latest when a running
 * routine suspends, while Purge drops the list entry once no routine is on the stack.
 */
#include "engine/core/Coroutine.h"

#include <algorithm>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace engine {
namespace {
thread_local RoutineScheduler* g_current = nullptr;
}

void Routine::promise_type::unhandled_exception() {
    // Swallowing the exception here lets the coroutine run on to its final suspend point, so Step
    // sees done() and cleans up as after a normal return.
    Log::Error("Routine threw an exception; it was stopped");
}

// The earliest frame a timed or conditional wait may end is the next one, so even WaitForSeconds
// with 0 begun in frame 10 resumes no sooner than frame 11.
static uint64_t NextReady() { return RoutineScheduler::clock().frame + 1; }

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
    wait = Wait::NextFrame;
    readyFrame = NextReady();
    return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitForFixedUpdate) {
    wait = Wait::FixedUpdate;
    return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitForSeconds w) {
    wait = Wait::Seconds;
    until = RoutineScheduler::clock().time + w.seconds;
    readyFrame = NextReady();
    return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
    wait = Wait::Realtime;
    until = RoutineScheduler::clock().realtime + w.seconds;
    readyFrame = NextReady();
    return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitUntil w) {
    wait = Wait::Until;
    condition = std::move(w.condition);
    invert = false;
    readyFrame = NextReady();
    return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitWhile w) {
    wait = Wait::Until;
    condition = std::move(w.condition);
    invert = true;
    readyFrame = NextReady();
    return {};
}
std::suspend_always Routine::promise_type::await_transform(Routine c) {
    wait = Wait::Child;
    const Behaviour* owner = state ? state->owner : nullptr;
    // Start runs the child up to its first wait before the parent suspends. The shared_ptr keeps
    // the child's state readable after Purge drops it from the list; an invalid routine leaves it
    // null, which Ready treats as finished.
    child = RoutineScheduler::current()->Start(std::move(c), owner).lock();
    return {};
}
std::suspend_always Routine::promise_type::await_transform(RoutineHandle h) {
    wait = Wait::Child;
    child = h.lock();
    return {};
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = {};
    }
    return *this;
}
Routine::~Routine() {
    if (handle_) handle_.destroy();
}

RoutineState::~RoutineState() {
    // Frees a frame that was still suspended when the last reference went; Step and Stop clear the
    // handle after destroying it, so it isn't destroyed twice.
    if (handle) handle.destroy();
}

bool RoutineHandle::running() const {
    auto s = state_.lock();
    return s && !s->done;
}

void RoutineHandle::Stop() {
    auto s = state_.lock();
    if (!s || s->done) return;
    s->done = true;
    // A routine stopping itself keeps its frame until it suspends.
    if (!s->running && s->handle) {
        s->handle.destroy();
        s->handle = {};
    }
}

RoutineScheduler::RoutineScheduler() { g_current = this; }
RoutineScheduler::~RoutineScheduler() {
    StopAll();
    if (g_current == this) g_current = nullptr;
}
RoutineScheduler* RoutineScheduler::current() {
    if (App* app = App::current())
        if (Scene* scene = app->scenePtr()) return &scene->routines();
    return g_current;
}
RoutineScheduler::Clock& RoutineScheduler::clock() {
    if (App* app = App::current()) return app->routineClock();
    thread_local Clock detached;
    return detached;
}

RoutineHandle RoutineScheduler::Start(Routine r, const Behaviour* owner) {
    if (!r.valid()) return {};
    auto s = std::make_shared<RoutineState>();
    s->handle = r.release();
    s->id = nextId_++;
    s->owner = owner;
    s->handle.promise().state = s.get();
    routines_.push_back(s);
    // Counted before the first Step, so a StopOwnedBy called from inside it already finds the
    // owner.
    if (owner) ++owned_[owner];
    Step(s);  // runs synchronously up to the first wait
    return RoutineHandle(s);
}

void RoutineScheduler::Step(const std::shared_ptr<RoutineState>& s) {
    if (s->done || !s->handle) return;
    auto& p = s->handle.promise();
    // The last wait's data is cleared before resuming, because the coroutine writes its next wait
    // during resume().
    p.wait = Routine::Wait::None;
    p.child.reset();
    p.condition = nullptr;
    s->running = true;
    ++depth_;
    s->handle.resume();
    --depth_;
    s->running = false;
    if (s->handle.done() || s->done) {
        s->done = true;
        s->handle.destroy();
        s->handle = {};
    }
}

bool RoutineScheduler::Ready(const std::shared_ptr<RoutineState>& s, bool fixedPhase) {
    if (s->done || !s->handle || s->running) return false;
    auto& p = s->handle.promise();
    const auto& c = clock();
    if (fixedPhase) return p.wait == Routine::Wait::FixedUpdate;
    switch (p.wait) {
        case Routine::Wait::None:
        case Routine::Wait::FixedUpdate:
            return false;
        case Routine::Wait::NextFrame:
            return c.frame >= p.readyFrame;
        case Routine::Wait::Seconds:
            return c.frame >= p.readyFrame && c.time >= p.until;
        case Routine::Wait::Realtime:
            return c.frame >= p.readyFrame && c.realtime >= p.until;
        case Routine::Wait::Until:
            if (c.frame < p.readyFrame) return false;
            // With WaitWhile, invert is true: a condition still returning true gives true != true,
            // so the wait goes on. An empty function counts as ready.
            return p.condition ? (p.condition() != p.invert) : true;
        case Routine::Wait::Child:
            return !p.child || p.child->done;
    }
    return false;
}

void RoutineScheduler::ResumeFixed() {
    // Routines started during the pass land past n and wait for a later one. Purge holds off while
    // depth_ is above 0, so indices below n stay valid even if a routine calls StopAll.
    size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        // Copied, since a routine that starts another can reallocate the vector while Step still
        // uses this pointer.
        auto s = routines_[i];
        if (Ready(s, true)) Step(s);
    }
    Purge();
}

void RoutineScheduler::ResumeFrame() {
    size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        auto s = routines_[i];
        if (Ready(s, false)) Step(s);
    }
    Purge();
}

void RoutineScheduler::Purge() {
    if (depth_ > 0) return;
    std::erase_if(routines_, [this](const std::shared_ptr<RoutineState>& s) {
        if (!s->done) return false;
        if (s->owner)
            if (auto it = owned_.find(s->owner); it != owned_.end() && --it->second == 0) owned_.erase(it);
        return true;
    });
}

void RoutineScheduler::StopOwnedBy(const Behaviour* owner) {
    if (!owned_.contains(owner)) return;
    for (auto& s : routines_)
        if (s->owner == owner && !s->done) RoutineHandle(s).Stop();
    Purge();
}

void RoutineScheduler::StopAll() {
    for (auto& s : routines_)
        if (!s->done) RoutineHandle(s).Stop();
    Purge();
}

size_t RoutineScheduler::count() const {
    return std::count_if(routines_.begin(), routines_.end(), [](auto& s) { return !s->done; });
}

}  // namespace engine
