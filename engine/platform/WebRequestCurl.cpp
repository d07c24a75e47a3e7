// Requests through libcurl (opened on first need) on a worker thread: the desktop.
#include "engine/platform/CurlLibrary.h"
#include "engine/platform/Device.h"
#include "engine/platform/WebRequest.h"

namespace engine {
namespace {
// The body is counted, not kept. libcurl treats a return value other than the size it handed over
// as a write error.
size_t CountBody(char*, size_t size, size_t n, void* user) {
    static_cast<std::atomic<size_t>*>(user)->fetch_add(size * n);
    return size * n;
}

// A nonzero result makes libcurl abort the transfer.
int AbortCheck(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<std::atomic<bool>*>(user)->load() ? 1 : 0;
}

}  // namespace

std::unique_ptr<WebRequest> WebRequest::Get(const std::string& url, double timeoutSeconds) {
    std::unique_ptr<WebRequest> r(new WebRequest(url));
    if (Device::offline()) {
        r->Finish(false, 0, "offline");
    } else if (!IsAllowedAddress(url)) {
        r->Finish(false, 0, "address refused (https only, or http to this machine)");
    } else {
        // The worker holds a bare pointer, which stays valid because the destructor joins the
        // thread before the members go.
        r->worker_ = std::thread([raw = r.get(), timeoutSeconds] { raw->Run(timeoutSeconds); });
    }
    return r;
}

WebRequest::~WebRequest() {
    // Set before the join, or the join could last until the transfer ends or times out.
    abort_ = true;
    if (worker_.joinable()) worker_.join();
}

void WebRequest::Run(double timeoutSeconds) {
    std::string loadError;
    const CurlLibrary* lib = CurlLibrary::Get(loadError);
    if (!lib) {
        Finish(false, 0, loadError);
        return;
    }
    CURL* curl = lib->easyInit();
    if (!curl) {
        Finish(false, 0, "cannot start a request");
        return;
    }
    char errorText[CURL_ERROR_SIZE] = {};
    lib->easySetopt(curl, CURLOPT_URL, url_.c_str());
    lib->easySetopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // Keeps libcurl from using signals for its timeouts, which would be unsafe off the main
    // thread.
    lib->easySetopt(curl, CURLOPT_NOSIGNAL, 1L);
    // A redirect could lead to an address IsAllowedAddress has not checked, so a 302 is reported
    // as the final status.
    lib->easySetopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    lib->easySetopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(timeoutSeconds * 1000));
    lib->easySetopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(timeoutSeconds * 1000));
    lib->easySetopt(curl, CURLOPT_WRITEFUNCTION, &CountBody);
    lib->easySetopt(curl, CURLOPT_WRITEDATA, &bytes_);
    // Progress callbacks are off by default; without this AbortCheck would not be called.
    lib->easySetopt(curl, CURLOPT_NOPROGRESS, 0L);
    lib->easySetopt(curl, CURLOPT_XFERINFOFUNCTION, &AbortCheck);
    lib->easySetopt(curl, CURLOPT_XFERINFODATA, &abort_);
    lib->easySetopt(curl, CURLOPT_ERRORBUFFER, errorText);
    CURLcode code = lib->easyPerform(curl);
    long status = 0;
    lib->easyGetinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    lib->easyCleanup(curl);
    std::string error;
    // libcurl may leave the buffer empty, in which case the general text for the code is used.
    if (code != CURLE_OK) error = errorText[0] ? errorText : lib->easyStrerror(code);
    Finish(code == CURLE_OK, status, error);
}

}  // namespace engine
