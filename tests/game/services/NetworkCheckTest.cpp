/*
 * Checks the reachability probe against a real HTTP server on the loopback address. LocalServer
 * answers from its own thread and can hold its answer back; Reachability points the probe at it,
 * starts a run and steps frames until enough probes have completed. Two clocks are involved:
 * frames advance the app's time, while the request needs real time on other threads, so the
 * waiting loops also sleep. The last test needs neither server nor app and checks which addresses
 * a web request accepts.
 */
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "engine/core/GameObject.h"
#include "engine/platform/WebRequest.h"
#include "tests/game/services/ServicesFixture.h"

using HyperCasual::ZarvoSupport::NetworkCheck;

namespace {
// A one-thread HTTP server on 127.0.0.1 that answers every request with `body`, optionally only
// after the test releases it.
class LocalServer {
public:
    explicit LocalServer(std::string body, bool hold = false) : body_(std::move(body)), hold_(hold) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system pick a free one, which getsockname reads back below, so servers
        // in parallel test runs do not collide.
        addr.sin_port = 0;
        ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        ::listen(fd_, 8);
        // Started last, once the socket is listening. Since connections queue from that moment,
        // the address can be used as soon as the constructor returns.
        thread_ = std::thread([this] { Serve(); });
    }
    // The order matters. The stop flag comes first, so that the loop ends after the current
    // request; Release then wakes a held answer, and shutting the socket down makes a blocked
    // accept return an error. Only then can join finish; with an answer still held it would wait
    // for ever.
    ~LocalServer() {
        stop_ = true;
        Release();
        ::shutdown(fd_, SHUT_RDWR);
        ::close(fd_);
        thread_.join();
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/Veltrane-Test"; }
    int requests() const { return requests_; }
    // Returns a copy made under the lock, as the server thread may be writing the string.
    std::string lastPath() {
        std::lock_guard<std::mutex> g(lock_);
        return lastPath_;
    }
    // Works once for good: released_ stays true, so later requests are answered without waiting.
    void Release() {
        std::lock_guard<std::mutex> g(lock_);
        released_ = true;
        cv_.notify_all();
    }

private:
    // Handles one connection at a time, so while an answer is held the next client waits in the
    // listen queue.
    void Serve() {
        while (!stop_) {
            int c = ::accept(fd_, nullptr, nullptr);
            if (c < 0) return;
            char buf[2048];
            // A single read is enough for the short GET requests of the probe. One byte of the
            // buffer is left unused.
            ssize_t n = ::recv(c, buf, sizeof buf - 1, 0);
            // A closed or failed connection gives an empty request, which still counts and leaves
            // an empty path.
            std::string req(buf, n > 0 ? static_cast<size_t>(n) : 0);
            {
                std::unique_lock<std::mutex> g(lock_);
                auto sp = req.find(' ');
                // Takes what stands between the first two spaces. In "GET /a?p=5 HTTP/1.1" they
                // are at 3 and 10, so 10 - 3 - 1 = 6 characters are copied from index 4: "/a?p=5".
                lastPath_ = sp == std::string::npos ? "" : req.substr(sp + 1, req.find(' ', sp + 1) - sp - 1);
                // Counted after the path is stored and before the hold, so a test can see that a
                // request has arrived while its answer is still held.
                ++requests_;
                // Waiting gives up the lock, without which Release could not set the flag.
                if (hold_) cv_.wait(g, [this] { return released_; });
            }
            // An empty body still makes a complete 200 reply with length 0, so a successful status
            // with no bytes can be told from a failed connection.
            std::string reply = "HTTP/1.0 200 OK\r\nContent-Length: " + std::to_string(body_.size()) +
                                "\r\nConnection: close\r\n\r\n" + body_;
            ::send(c, reply.data(), reply.size(), MSG_NOSIGNAL);
            ::close(c);
        }
    }
    std::string body_;
    bool hold_;
    int fd_ = -1, port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> requests_{0};
    std::mutex lock_;
    std::condition_variable cv_;
    bool released_ = false;
    std::string lastPath_;
    // Declared after the members that Serve uses, so they are all initialised before the
    // constructor starts the thread.
    std::thread thread_;
};

class Reachability : public ServicesFixture {
protected:
    // Sets the address before the run starts, so that the first probe already uses it. The
    // returned pointer is owned by the facade and must not be kept across another StartRun.
    NetworkCheck* StartProbe(const std::string& url) {
        NetworkCheck::_networkCheckUrl = url;
        StartRun();
        return facade->networkCheck.get();
    }
    // Frames until the probe has completed `n` checks (the request runs on its own thread).
    bool WaitForProbes(NetworkCheck* nc, int n) {
        // Gives up after 2000 rounds, at least four seconds of real time, so a probe that never
        // completes fails the test instead of hanging it. The sleep lets the request thread get
        // on.
        for (int i = 0; i < 2000 && nc->probes() < n; ++i) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return nc->probes() >= n;
    }
};
}  // namespace

TEST_F(Reachability, ProbeCountsTheNetworkAsThereWhenBytesCameBack) {
    LocalServer server("ok");
    NetworkCheck* nc = StartProbe(server.url());
    EXPECT_FALSE(facade->HasInternetConnection());  // until the first request completes
    ASSERT_TRUE(WaitForProbes(nc, 1));
    EXPECT_TRUE(facade->HasInternetConnection());
    // The endpoint with a cache-busting number of 1 .. 99999999.
    std::string path = server.lastPath();
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // path begins with the prefix.
    ASSERT_EQ(path.rfind("/Veltrane-Test?p=", 0), 0u) << path;
    // 17 is the length of the prefix checked above, so only the digits are left.
    long p = std::stol(path.substr(17));
    EXPECT_GE(p, 1);
    EXPECT_LT(p, 100000000);
    // Every five seconds of real time, even with the game time stopped.
    engine::Time::SetTimeScale(0);
    // After 4.5 seconds there is still only the first request; the further second passes the five
    // and brings the second one.
    StepSeconds(4.5);
    EXPECT_EQ(server.requests(), 1);
    StepSeconds(1);
    ASSERT_TRUE(WaitForProbes(nc, 2));
    EXPECT_EQ(server.requests(), 2);
    engine::Time::SetTimeScale(1);
}

TEST_F(Reachability, NoBytesNoServerOrOfflineMeanNoConnection) {
    {
        LocalServer empty("");
        NetworkCheck* nc = StartProbe(empty.url());
        ASSERT_TRUE(WaitForProbes(nc, 1));
        EXPECT_FALSE(facade->HasInternetConnection());
    }
    {
        // A port nobody listens on any more.
        std::string gone;
        {
            LocalServer s("ok");
            gone = s.url();
        }
        NetworkCheck* nc = StartProbe(gone);
        ASSERT_TRUE(WaitForProbes(nc, 1));
        EXPECT_FALSE(facade->HasInternetConnection());
    }
    {
        LocalServer server("ok");
        NetworkCheck::_networkCheckUrl = server.url();
        StartRun(engine::SimulatedAdMode::Reward, /*offline=*/true);
        ASSERT_TRUE(WaitForProbes(facade->networkCheck.get(), 1));
        EXPECT_FALSE(facade->HasInternetConnection());
        // The server would have answered with bytes, so the count shows that the probe completed
        // without asking it.
        EXPECT_EQ(server.requests(), 0);  // offline reaches no network at all
    }
    // Without an endpoint: the machine's own state, and offline wins over it.
    engine::Device::SetReachabilityForTests(engine::Device::Reachability::ViaLocalArea);
    NetworkCheck* nc = StartProbe("");
    ASSERT_TRUE(WaitForProbes(nc, 1));
    EXPECT_TRUE(facade->HasInternetConnection());
    // The override is removed first, so the last check sets the offline switch against the
    // machine's real state. The fixture's TearDown switches offline back off.
    engine::Device::ClearReachabilityOverride();
    engine::Device::SetOffline(true);
    EXPECT_EQ(engine::Device::internetReachability(), engine::Device::Reachability::NotReachable);
}

TEST_F(Reachability, AWaitingRequestHoldsNoFrame) {
    LocalServer slow("ok", /*hold=*/true);
    NetworkCheck* nc = StartProbe(slow.url());
    // Waits at least a second of real time, if need be, for the request to reach the server; until
    // then there is nothing being held.
    for (int i = 0; i < 200 && slow.requests() == 0; ++i) {
        Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_EQ(slow.requests(), 1);
    // The server holds its answer; the frames go on meanwhile.
    uint64_t before = engine::Time::frameCount();
    // Two seconds of app time pass while the answer is held. Had a frame waited for the request,
    // this call would not return, because Release comes only afterwards.
    Step(120);
    EXPECT_EQ(engine::Time::frameCount(), before + 120);
    EXPECT_EQ(nc->probes(), 0);
    slow.Release();
    ASSERT_TRUE(WaitForProbes(nc, 1));
    EXPECT_TRUE(nc->isConnected());
}

TEST(WebRequestAddress, OnlySecureAddressesOrThisMachine) {
    struct Case {
        const char* url;
        bool allowed;
    };
    for (Case c :
         {Case{"https://example.org/Veltrane-Test", true}, Case{"http://127.0.0.1:8080/x", true},
          Case{"http://localhost/x", true}, Case{"http://example.org/x", false},
          Case{"http://127.0.0.1.evil.org/x", false}, Case{"http://user@127.0.0.1.evil.org/", false},
          Case{"file:///etc/passwd", false}, Case{"ftp://127.0.0.1/", false}, Case{"https://", false}})
        EXPECT_EQ(engine::WebRequest::IsAllowedAddress(c.url), c.allowed) << c.url;
}
