// Requests through the browser's fetch (emscripten's Fetch API), answered on the main thread.
#include <emscripten/fetch.h>

#include <cstring>

#include "engine/platform/Device.h"
#include "engine/platform/WebRequest.h"

namespace engine {

std::unique_ptr<WebRequest> WebRequest::Get(const std::string& url, double timeoutSeconds) {
    std::unique_ptr<WebRequest> r(new WebRequest(url));
    if (Device::offline()) {
        r->Finish(false, 0, "offline");
        return r;
    }
    if (!IsAllowedAddress(url)) {
        r->Finish(false, 0, "address refused (https only, or http to this machine)");
        return r;
    }
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned long>(timeoutSeconds * 1000);
    attr.userData = r.get();
    attr.onsuccess = [](emscripten_fetch_t* f) {
        auto* self = static_cast<WebRequest*>(f->userData);
        self->bytes_ = static_cast<size_t>(f->numBytes);
        self->Finish(true, f->status, "");
        self->fetch_ = nullptr;
        emscripten_fetch_close(f);
    };
    attr.onerror = [](emscripten_fetch_t* f) {
        auto* self = static_cast<WebRequest*>(f->userData);
        // The browser reports HTTP errors here too; a status means the server answered.
        self->Finish(f->status != 0, f->status, f->status != 0 ? "" : "network error");
        self->fetch_ = nullptr;
        emscripten_fetch_close(f);
    };
    r->fetch_ = emscripten_fetch(&attr, url.c_str());
    return r;
}

WebRequest::~WebRequest() {
    // Closing a pending request aborts it; its callbacks do not run afterwards.
    if (fetch_) emscripten_fetch_close(static_cast<emscripten_fetch_t*>(fetch_));
}

}  // namespace engine
