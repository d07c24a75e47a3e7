/*
 * The static calls fetch the runner, wrap a delay or a condition into a routine and start it on
 * the runner's own object. Without a scene they log an error and return an empty handle.
 */
#include "game/Singletons/ActionRunner.h"

namespace Sparkwell::Singletons {

namespace {
ActionRunner* Runner() {
    ActionRunner* r = ActionRunner::Instance();
    if (!r) engine::Log::Error("ActionRunner: no scene to run in");
    return r;
}
}  // namespace

engine::RoutineHandle ActionRunner::WaitAndRun(float delay, std::function<void()> action) {
    ActionRunner* r = Runner();
    return r ? r->RunRoutine(r->WaitFor(delay, std::move(action))) : engine::RoutineHandle{};
}

engine::RoutineHandle ActionRunner::Run(engine::Routine routine) {
    ActionRunner* r = Runner();
    return r ? r->RunRoutine(std::move(routine)) : engine::RoutineHandle{};
}

engine::RoutineHandle ActionRunner::Run(std::function<bool()> condition) {
    ActionRunner* r = Runner();
    return r ? r->RunRoutine(r->WaitFor(std::move(condition))) : engine::RoutineHandle{};
}

void ActionRunner::StopSpecificRoutine(engine::RoutineHandle& handle) { handle.Stop(); }

engine::RoutineHandle ActionRunner::RunRoutine(engine::Routine routine) {
    return StartCoroutine(std::move(routine));
}

engine::Routine ActionRunner::WaitFor(float delay, std::function<void()> action) {
    co_await engine::WaitForSeconds{delay};
    // Calling an empty std::function throws, so a null action turns this into a plain delay.
    if (action) action();
}

engine::Routine ActionRunner::WaitFor(std::function<bool()> condition) {
    for (;;) {
        // A null condition counts as met. The result is taken before the frame wait and used after
        // it, so the routine ends a frame after the condition turns true, without calling it
        // again.
        bool done = !condition || condition();
        co_await engine::NextFrame{};
        if (done) co_return;
    }
}

}  // namespace Sparkwell::Singletons
