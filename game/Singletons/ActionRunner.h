#pragma once
#include <functional>

#include "engine/core/Coroutine.h"
#include "game/Singletons/SingletonCreate.h"

namespace Sparkwell::Singletons {

// Runs deferred actions and routines on a scene object that survives scene loads, so that
// they outlive the object that asked for them.
class ActionRunner : public SingletonCreate<ActionRunner> {
public:
    // Runs action once after `delay` seconds of game time (a time scale of 0 holds it).
    static engine::RoutineHandle WaitAndRun(float delay, std::function<void()> action);
    static engine::RoutineHandle Run(engine::Routine routine);
    // Calls condition at once and then once a frame until it returns true.
    static engine::RoutineHandle Run(std::function<bool()> condition);
    static void StopSpecificRoutine(engine::RoutineHandle& handle);

    engine::RoutineHandle RunRoutine(engine::Routine routine);
    engine::Routine WaitFor(float delay, std::function<void()> action);
    engine::Routine WaitFor(std::function<bool()> condition);
};

}  // namespace Sparkwell::Singletons
