#pragma once
#include <ctime>
#include <functional>
#include <string>

namespace engine {

// Facts and services of the device the game runs on (the desktop forms).
class Device {
public:
    static std::string platform() { return "desktop"; }
    static bool isMobile() { return false; }
    static std::tm LocalTime();
    static long long UnixTimeSeconds();
    // Ends the run after the current frame.
    static void Quit();
    // Logs the address and hands it to the desktop's opener only for http(s) addresses.
    static bool OpenURL(const std::string& url);
    // Desktop builds assume no network: requests that need one are answered as unreachable.
    enum class Reachability { NotReachable, ViaCarrier, ViaLocalArea };
    static Reachability internetReachability() { return reachability(); }
    static void SetReachabilityForTests(Reachability r) { reachability() = r; }
    static void SetQuitHandler(std::function<void()> h) { quitHandler() = std::move(h); }

private:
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
