#pragma once
#include <memory>
#include <string>

#include "engine/core/AppLocal.h"
#include "engine/core/Behaviour.h"

namespace engine {
class WebRequest;
}

namespace HyperCasual::ZarvoSupport {

// Reachability probe: every few seconds it requests the reachability endpoint off the main
// thread and counts the network as there when at least one byte came back. With no endpoint
// configured it takes the machine's own network state. Runs for the life of its object.
class NetworkCheck : public engine::Behaviour {
public:
    // The reachability endpoint (https; plain http only to this machine). Empty: taken from
    // SPARKWELL_NETWORK_CHECK_URL when the probe starts, else none.
    static inline engine::AppLocal<std::string> _networkCheckUrl{{}, engine::AppLocalStart::Carried};
    static constexpr const char* kUrlEnvironment = "SPARKWELL_NETWORK_CHECK_URL";

    NetworkCheck();
    ~NetworkCheck() override;

    bool _isConnected = false;
    float _checkDelayTime = 5;

    bool isConnected() const { return _isConnected; }
    // Completed probes since start (tests, diagnostics).
    int probes() const { return _probes; }
    // Opens the no-internet notice ("NoInternetPrefab").
    static void ShowNoInternetConnectionMessage();

    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine Probe();
    std::string NextUrl();
    std::unique_ptr<engine::WebRequest> _request;
    int _probes = 0;
};

}  // namespace HyperCasual::ZarvoSupport
