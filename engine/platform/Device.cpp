#include "engine/platform/Device.h"

#include <SDL.h>

#include <chrono>
#include <fstream>
#include <sstream>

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

Device::Reachability Device::internetReachability() {
    if (offline()) return Reachability::NotReachable;
    if (reachabilityOverride()) return reachability();
    // A default route (destination 00000000) in the kernel's routing table.
    std::ifstream routes("/proc/net/route");
    std::string line;
    std::getline(routes, line);  // header
    while (std::getline(routes, line)) {
        std::istringstream fields(line);
        std::string iface, destination;
        if (fields >> iface >> destination && destination == "00000000" && iface != "lo")
            return Reachability::ViaLocalArea;
    }
    return Reachability::NotReachable;
}

void Device::Quit() {
    if (quitHandler()) quitHandler()();
    if (App* app = App::current()) app->RequestQuit();
}

bool Device::OpenURL(const std::string& url) {
    // Only web addresses are handed on, and never through a shell.
    if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) {
        Log::Warning("OpenURL refused a non-web address: " + url);
        return false;
    }
    Log::Info("OpenURL: " + url);
    // SDL hands the address to the desktop's opener as an argument, not through a shell.
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::Warning(std::string("OpenURL failed: ") + SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace engine
