#pragma once

namespace HyperCasual::ZarvoSupport {

// The game's start-up binding of the publisher services: the facade is bound to the SDK before
// the SDK can report ready, the ads manager is created, and (in the interactive game) the
// privacy consent is asked for before the ad SDK starts. The game declares itself ready to the
// SDK when its menu first opens.
struct ZarvoStartup {
    enum class Consent {
        Ask,          // the privacy popup on a first start; a stored consent starts the ad SDK
        GivenBefore,  // scripted runs: as a returning player who agreed (nothing is stored)
        None,         // headless level runs: the ad SDK is not started
    };
    static void Start(Consent consent);
    static void DeclareAppReady();
};

}  // namespace HyperCasual::ZarvoSupport
