/*
 * Routes calls by object name to registered hosts and carries messages back to named receivers.
 * Invoke runs the host at once and returns its answer, while Post only queues and Deliver later
 * calls the receivers from the frame loop. Hosts, receivers and the queue belong to the current
 * App, and the lock covers the queue alone.
 */
#include "engine/platform/NativeBridge.h"

#include <exception>
#include <map>
#include <mutex>

#include "engine/core/AppLocal.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
struct PendingMessage {
    std::string receiver, method, json;
    // Holds the delay in seconds while `delayed` is true, and a time on the real-time clock after
    // that.
    double due;
    bool delayed;
};
struct BridgeState {
    std::map<std::string, NativeBridge::Host> hosts;
    std::map<std::string, NativeBridge::Receiver> receivers;
    std::mutex lock;  // guards `messages`: hosts may post from their own threads
    std::vector<PendingMessage> messages;
};
// Per App: a session's host objects and messages are its own.
BridgeState& Bridge() {
    static AppLocal<BridgeState> s;
    return s.value();
}
}  // namespace

void NativeBridge::RegisterHost(const std::string& object, Host host) {
    // A second registration under the same name replaces the first.
    Bridge().hosts[object] = std::move(host);
}
void NativeBridge::UnregisterHost(const std::string& object) { Bridge().hosts.erase(object); }
bool NativeBridge::HasHost(const std::string& object) { return Bridge().hosts.count(object) > 0; }

NativeBridge::Json NativeBridge::Invoke(const std::string& object, const std::string& method, Json args,
                                        std::vector<Callback> callbacks) {
    auto it = Bridge().hosts.find(object);
    if (it == Bridge().hosts.end()) {
        Log::Warning("NativeBridge: no host object " + object + " for " + method);
        return nullptr;
    }
    Host host = it->second;  // the host may unregister itself while it runs
    try {
        return host(Call{method, std::move(args), std::move(callbacks)});
    } catch (const std::exception& e) {
        Log::Error("NativeBridge: " + object + "." + method + " failed: " + e.what());
    }
    return nullptr;
}

void NativeBridge::SetReceiver(const std::string& name, Receiver receiver) {
    Bridge().receivers[name] = std::move(receiver);
}
void NativeBridge::ClearReceiver(const std::string& name) { Bridge().receivers.erase(name); }

void NativeBridge::Post(const std::string& receiver, const std::string& method, const std::string& json,
                        double delaySeconds) {
    auto& b = Bridge();
    std::lock_guard<std::mutex> guard(b.lock);
    // A delayed message counts from the frame that handles it, since a worker thread has no clock.
    b.messages.push_back({receiver, method, json, delaySeconds, delaySeconds > 0});
}

void NativeBridge::Deliver() {
    auto& b = Bridge();
    std::vector<PendingMessage> due;
    {
        std::lock_guard<std::mutex> guard(b.lock);
        double now = Time::realtimeAsDouble();
        std::vector<PendingMessage> keep;
        for (auto& m : b.messages) {
            // A delay of 1.5 first seen at time 10 becomes due at 11.5, so a delayed message is
            // never delivered by the call that first sees it. One without delay has a due time of
            // 0 and can go out at once.
            if (m.delayed) {  // first sight: turn the delay into a due time
                m.due += now;
                m.delayed = false;
                keep.push_back(std::move(m));
            } else if (m.due > now || !b.receivers.count(m.receiver)) {
                keep.push_back(std::move(m));
            } else {
                due.push_back(std::move(m));
            }
        }
        b.messages = std::move(keep);
    }
    // The lock is released by now, so a receiver may call Post without deadlock; what it posts
    // waits for a later Deliver.
    for (auto& m : due) {
        // Looked up again because an earlier message in this batch may have cleared the receiver;
        // the message is then dropped.
        auto it = b.receivers.find(m.receiver);
        if (it == b.receivers.end()) continue;
        // Calling a copy lets the receiver clear or replace itself while it runs.
        Receiver r = it->second;
        try {
            r(m.method, m.json);
        } catch (const std::exception& e) {
            Log::Error("NativeBridge: message " + m.method + " failed: " + e.what());
        }
    }
}

size_t NativeBridge::PendingMessages() {
    std::lock_guard<std::mutex> guard(Bridge().lock);
    return Bridge().messages.size();
}

void NativeBridge::Reset() {
    auto& b = Bridge();
    b.hosts.clear();
    b.receivers.clear();
    std::lock_guard<std::mutex> guard(b.lock);
    b.messages.clear();
}

}  // namespace engine
