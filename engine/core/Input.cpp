/*
 * Gives input and screen state per App; with no App, input falls back to a frame kept for the
 * thread.
 */
#include "engine/core/Input.h"

#include "engine/core/App.h"
#include "engine/core/AppLocal.h"

namespace engine {

InputFrame& Input::f() {
    if (App* app = App::current()) return app->inputFrame();
    thread_local InputFrame detached;
    return detached;
}

Screen::State& Screen::s() {
    static AppLocal<State> state{State{}, AppLocalStart::Carried};
    return state.value();
}

bool Input::anyKeyDown() {
    // A pointer press counts as a key here.
    if (f().pointerDown) return true;
    for (bool k : f().keyDown)
        if (k) return true;
    return false;
}

}  // namespace engine
