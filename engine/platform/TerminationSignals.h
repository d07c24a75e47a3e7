#pragma once

namespace engine {

// SIGTERM and SIGINT end the run the way the window's close button does: the handler only sets a
// flag, and the frame loop (App::Step) turns it into a quit request on the main thread, so the
// quit handlers (the saves) run there and nothing unsafe runs inside the handler.
class TerminationSignals {
public:
    // Installs the handlers (the desktop game; tools and tests keep the default behaviour).
    static void Install();
    // A signal arrived since Install (or the last Clear).
    static bool Received();
    static void Clear();
};

}  // namespace engine
