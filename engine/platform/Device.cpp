/*
 * Reads the system clock and ends a run through the installed handler and the current App.
 */
#include "engine/platform/Device.h"

#include <chrono>

#include "engine/core/App.h"
#include "engine/core/Log.h"

namespace engine {

std::tm Device::LocalTime() {
    std::time_t t = std::time(nullptr);
    std::tm out{};
    localtime_r(&t, &out);
    return out;
}

long long Device::UnixTimeSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

void Device::Quit() {
    // The handler does not replace the App's own quit request; both run when present.
    if (quitHandler()) quitHandler()();
    if (App* app = App::current()) app->RequestQuit();
}

}  // namespace engine
