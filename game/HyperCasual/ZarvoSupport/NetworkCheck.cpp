/*
 * Keeps a connected flag up to date with an endless probe routine started in Start. Start settles
 * the address first, then the routine either requests it or asks the device, and waits before the
 * next round. The flag keeps its last value while a request is under way.
 */
#include "game/HyperCasual/ZarvoSupport/NetworkCheck.h"

#include <cstdlib>
#include <random>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/platform/Device.h"
#include "engine/platform/WebRequest.h"

namespace HyperCasual::ZarvoSupport {
using namespace engine;

// Defined here because the unique_ptr member needs the complete WebRequest type, which the header
// only declares.
NetworkCheck::NetworkCheck() = default;
NetworkCheck::~NetworkCheck() = default;

void NetworkCheck::Start() {
    std::string& url = _networkCheckUrl;
    if (url.empty())
        if (const char* env = std::getenv(kUrlEnvironment)) url = env;
    if (!url.empty() && !WebRequest::IsAllowedAddress(url)) {
        Log::Warning("Network Check::endpoint refused (https only): " + url);
        // An empty address makes the probe fall back to the device's network state.
        url.clear();
    }
    StartCoroutine(Probe());
}

void NetworkCheck::OnDestroy() { _request.reset(); }

std::string NetworkCheck::NextUrl() {
    // Its own generator: the game's random sequence must not depend on the network probe.
    static std::mt19937 rng{std::random_device{}()};
    std::uniform_int_distribution<int> pick(1, 99999999);
    // The random number varies the address so that a cached reply is unlikely to answer the probe.
    return _networkCheckUrl.value() + "?p=" + std::to_string(pick(rng));
}

Routine NetworkCheck::Probe() {
    while (true) {
        Log::Info("Network Check::Testing Connection");
        if (_networkCheckUrl.empty()) {
            _isConnected = Device::internetReachability() != Device::Reachability::NotReachable;
        } else {
            _request = WebRequest::Get(NextUrl());
            // A request dropped by OnDestroy ends the wait too, and the next line then reads it as
            // not connected.
            co_await WaitUntil{[this] { return !_request || _request->isDone(); }};
            _isConnected = _request && _request->succeeded() && _request->downloadedBytes() > 0;
        }
        ++_probes;
        // Real time: the probe goes on while the game is paused or frozen after a death.
        co_await WaitForSecondsRealtime{_checkDelayTime};
        _request.reset();
    }
}

void NetworkCheck::ShowNoInternetConnectionMessage() {
    if (const Prefab* notice = PrefabRegistry::Find("NoInternetPrefab")) {
        Instantiate(*notice);
        return;
    }
    Log::Warning("Network Check::no-internet notice is missing (NoInternetPrefab)");
}

}  // namespace HyperCasual::ZarvoSupport
