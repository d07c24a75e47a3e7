// The browser's answers to the device questions.
#include <emscripten.h>

#include "engine/core/Log.h"
#include "engine/platform/Device.h"

namespace engine {
namespace {
EM_JS(int, sw_online, (), { return navigator.onLine ? 1 : 0; });
EM_JS(int, sw_open_url, (const char* url), {
    var w = window.open(UTF8ToString(url), "_blank", "noopener");
    return w == null ? 0 : 1;
});
}  // namespace

std::string Device::platform() { return "web"; }

Device::Reachability Device::internetReachability() {
    if (offline()) return Reachability::NotReachable;
    if (reachabilityOverride()) return reachability();
    return sw_online() ? Reachability::ViaLocalArea : Reachability::NotReachable;
}

bool Device::OpenURL(const std::string& url) {
    if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) {
        Log::Warning("OpenURL refused a non-web address: " + url);
        return false;
    }
    Log::Info("OpenURL: " + url);
    // A new tab; the page's pop-up rules may refuse it outside a click.
    return sw_open_url(url.c_str()) != 0;
}

}  // namespace engine
