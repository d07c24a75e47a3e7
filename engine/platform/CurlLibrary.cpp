/*
 * Opens libcurl at run time, binds the functions it needs and initialises it, all on the first
 * Get. The outcome is kept for the whole process: a failed attempt is not repeated, and later
 * calls return nullptr with the same reason.
 */
#include "engine/platform/CurlLibrary.h"

#include <atomic>
#include <mutex>

#include "engine/platform/SharedLibrary.h"

namespace engine {
namespace {
std::atomic<bool> g_curlLoaded{false};
}  // namespace

const CurlLibrary* CurlLibrary::Get(std::string& error) {
    static std::once_flag once;
    static CurlLibrary lib;
    static const CurlLibrary* ready = nullptr;
    static std::string failure;
    std::call_once(once, [] {
        // Static, so the library stays open as long as the bound pointers may be used.
        static SharedLibrary so;
        if (!so.Open(SPARKWELL_CURL_SONAME, failure)) return;
        // Set before binding, so Loaded() can be true although Get returns nullptr.
        g_curlLoaded = true;
        std::string& e = failure;
        if (!(so.Bind("curl_global_init", lib.globalInit, e) && so.Bind("curl_easy_init", lib.easyInit, e) &&
              so.Bind("curl_easy_setopt", lib.easySetopt, e) &&
              so.Bind("curl_easy_perform", lib.easyPerform, e) &&
              so.Bind("curl_easy_getinfo", lib.easyGetinfo, e) &&
              so.Bind("curl_easy_cleanup", lib.easyCleanup, e) &&
              so.Bind("curl_easy_strerror", lib.easyStrerror, e)))
            return;
        if (lib.globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
            failure = "libcurl failed to initialise";
            return;
        }
        ready = &lib;
    });
    if (!ready) error = failure;
    return ready;
}

bool CurlLibrary::Loaded() { return g_curlLoaded.load(); }

}  // namespace engine
