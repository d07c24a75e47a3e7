#pragma once
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine {

// Calls into the host application by object and method name, and the host's messages back to
// the game. On a phone the host objects are the activity and the native SDKs; on the desktop
// they are in-process stand-ins that register themselves here.
class NativeBridge {
public:
    using Json = nlohmann::json;
    // A callback object handed to the host; the host calls its single method when it has news.
    using Callback = std::function<void()>;
    struct Call {
        std::string method;
        Json args;
        std::vector<Callback> callbacks;
    };
    using Host = std::function<Json(const Call&)>;
    // Receives one host message: the method name and its JSON text.
    using Receiver = std::function<void(const std::string& method, const std::string& json)>;

    static void RegisterHost(const std::string& object, Host host);
    static void UnregisterHost(const std::string& object);
    static bool HasHost(const std::string& object);
    // The host's answer; null when no such host object exists (logged) or when it threw.
    static Json Invoke(const std::string& object, const std::string& method, Json args = Json::object(),
                       std::vector<Callback> callbacks = {});

    static void SetReceiver(const std::string& name, Receiver receiver);
    static void ClearReceiver(const std::string& name);
    // Queues a message for a receiver of App::current() (each App has its own hosts, receivers
    // and messages). `delaySeconds` holds it back for that much real time of the frame loop.
    static void Post(const std::string& receiver, const std::string& method, const std::string& json,
                     double delaySeconds = 0);
    // Hands the due messages to their receivers, in the order they were posted; main thread only.
    // Messages for a receiver that is not set wait for it.
    static void Deliver();
    static size_t PendingMessages();
    // Forgets every host, receiver and message (tests, a new run in the same process).
    static void Reset();
};

}  // namespace engine
