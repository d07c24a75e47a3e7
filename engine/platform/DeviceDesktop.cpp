// The desktop's answers to the device questions (the browser build has its own in web/).
#include <SDL.h>

#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/platform/Device.h"

namespace engine {

std::string Device::platform() { return "desktop"; }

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
