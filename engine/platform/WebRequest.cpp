/*
 * Decides which addresses may be requested and records a request's outcome, which Finish writes
 * under the lock before it raises done_.
 */
#include "engine/platform/WebRequest.h"

namespace engine {
namespace {
std::string HostOf(const std::string& url, size_t schemeLength) {
    std::string rest = url.substr(schemeLength);
    size_t end = rest.find_first_of("/?#");
    std::string host = rest.substr(0, end);
    // User information is cut first: otherwise localhost:1@other would lose everything after its
    // colon and pass for localhost.
    if (auto at = host.rfind('@'); at != std::string::npos) host = host.substr(at + 1);
    if (!host.empty() && host[0] == '[') return host.substr(0, host.find(']') + 1);
    if (auto colon = host.rfind(':'); colon != std::string::npos) host = host.substr(0, colon);
    return host;
}
}  // namespace

bool WebRequest::IsAllowedAddress(const std::string& url) {
    if (url.rfind("https://", 0) == 0) return HostOf(url, 8).size() > 0;
    if (url.rfind("http://", 0) == 0) {
        std::string host = HostOf(url, 7);
        return host == "127.0.0.1" || host == "localhost" || host == "[::1]";
    }
    return false;
}

std::string WebRequest::error() const {
    std::lock_guard<std::mutex> guard(lock_);
    return error_;
}

void WebRequest::Finish(bool ok, long status, const std::string& error) {
    {
        std::lock_guard<std::mutex> guard(lock_);
        ok_ = ok;
        status_ = status;
        error_ = error;
    }
    // Raised last, so whoever sees isDone() true also sees ok_ and status_, which are read without
    // the lock.
    done_ = true;
}

}  // namespace engine
