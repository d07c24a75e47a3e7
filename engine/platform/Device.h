#pragma once
#include <ctime>
#include <functional>
#include <string>

namespace engine {

// Facts and services of the device the game runs on (the desktop forms).
class Device {
public:
    // "desktop", or "web" in the browser build.
    static std::string platform();
    static bool isMobile() { return false; }
    static std::tm LocalTime();
    static long long UnixTimeSeconds();
    // Ends the run after the current frame.
    static void Quit();
    // Logs the address and hands it to the desktop's opener only for http(s) addresses.
    static bool OpenURL(const std::string& url);
    // The machine's own network state: a default route means the local network leads on
    // (ViaLocalArea). Offline (--offline) reports NotReachable and fails every web request.
    enum class Reachability { NotReachable, ViaCarrier, ViaLocalArea };
    static Reachability internetReachability();
    // Replaces the machine's state (tests, scripted runs); offline still wins.
    static void SetReachabilityForTests(Reachability r) {
        reachabilityOverride() = true;
        reachability() = r;
    }
    static void ClearReachabilityOverride() { reachabilityOverride() = false; }
    static void SetOffline(bool on) { offlineFlag() = on; }
    static bool offline() { return offlineFlag(); }
    static void SetQuitHandler(std::function<void()> h) { quitHandler() = std::move(h); }

private:
    static bool& offlineFlag() {
        static bool on = false;
        return on;
    }
    static bool& reachabilityOverride() {
        static bool on = false;
        return on;
    }
    static Reachability& reachability() {
        static Reachability r = Reachability::NotReachable;
        return r;
    }
    static std::function<void()>& quitHandler() {
        static std::function<void()> h;
        return h;
    }
};

}  // namespace engine
