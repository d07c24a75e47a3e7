#pragma once
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace engine {

// One GET request, run on a worker thread so that no frame waits for the network; the main
// thread polls isDone(). Secure addresses keep certificate and host checks on. Destroying the
// request aborts it and waits for the worker, which a pending abort ends within a fraction of a
// second. While the device is offline every request fails at once.
class WebRequest {
public:
    // Only https addresses, and plain http to this machine (local test servers), are requested;
    // anything else fails with an error instead of reaching the network.
    static bool IsAllowedAddress(const std::string& url);
    static std::unique_ptr<WebRequest> Get(const std::string& url, double timeoutSeconds = 10);
    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    bool isDone() const { return done_.load(); }
    // Finished without a transport error (any HTTP status).
    bool succeeded() const { return isDone() && ok_; }
    long responseCode() const { return isDone() ? status_ : 0; }
    size_t downloadedBytes() const { return bytes_.load(); }
    std::string error() const;
    const std::string& url() const { return url_; }

private:
    explicit WebRequest(std::string url) : url_(std::move(url)) {}
    void Run(double timeoutSeconds);
    void Finish(bool ok, long status, const std::string& error);
    std::string url_;
    std::thread worker_;
    void* fetch_ = nullptr;  // the browser's request in flight (web build)
    std::atomic<bool> done_{false}, abort_{false};
    std::atomic<size_t> bytes_{0};
    bool ok_ = false;
    long status_ = 0;
    mutable std::mutex lock_;
    std::string error_;
};

}  // namespace engine
