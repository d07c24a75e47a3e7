// Requests through libcurl on a worker thread (the desktop).
#include <curl/curl.h>

#include "engine/platform/Device.h"
#include "engine/platform/WebRequest.h"

namespace engine {
namespace {
void InitCurlOnce() {
    static const bool done = [] { return curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; }();
    (void)done;
}

size_t CountBody(char*, size_t size, size_t n, void* user) {
    static_cast<std::atomic<size_t>*>(user)->fetch_add(size * n);
    return size * n;
}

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
        InitCurlOnce();
        r->worker_ = std::thread([raw = r.get(), timeoutSeconds] { raw->Run(timeoutSeconds); });
    }
    return r;
}

WebRequest::~WebRequest() {
    abort_ = true;
    if (worker_.joinable()) worker_.join();
}

void WebRequest::Run(double timeoutSeconds) {
    CURL* curl = curl_easy_init();
    if (!curl) {
        Finish(false, 0, "cannot start a request");
        return;
    }
    char errorText[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_URL, url_.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(timeoutSeconds * 1000));
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(timeoutSeconds * 1000));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &CountBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &bytes_);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &AbortCheck);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &abort_);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    CURLcode code = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(curl);
    std::string error;
    if (code != CURLE_OK) error = errorText[0] ? errorText : curl_easy_strerror(code);
    Finish(code == CURLE_OK, status, error);
}

}  // namespace engine
