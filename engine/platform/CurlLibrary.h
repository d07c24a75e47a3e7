#pragma once
#include <curl/curl.h>

#include <string>

namespace engine {

// libcurl opened at the first request instead of at start: it brings two dozen libraries (TLS,
// Kerberos, LDAP, ...) whose mapping every process paid, headless ones included.
struct CurlLibrary {
    CURLcode (*globalInit)(long flags) = nullptr;
    CURL* (*easyInit)() = nullptr;
    CURLcode (*easySetopt)(CURL*, CURLoption, ...) = nullptr;
    CURLcode (*easyPerform)(CURL*) = nullptr;
    CURLcode (*easyGetinfo)(CURL*, CURLINFO, ...) = nullptr;
    void (*easyCleanup)(CURL*) = nullptr;
    const char* (*easyStrerror)(CURLcode) = nullptr;

    // Opened and initialised once per process; nullptr when the library cannot be loaded, with
    // the reason in `error`.
    static const CurlLibrary* Get(std::string& error);
    // Whether this process has loaded it (for tests of the processes that must not).
    static bool Loaded();
};

}  // namespace engine
