#pragma once

namespace HyperCasual::ZarvoSupport {

// The game's start-up binding of the publisher services: the facade is bound to the SDK before
// the SDK can report ready, the ads manager is created, and (in the interactive game) the
// privacy consent is asked for before the ad SDK starts. The game declares itself ready to the
// SDK when its menu first opens.
struct ZarvoStartup {
    // `askConsent`: show the privacy popup (or, with consent given earlier, start the ad SDK).
    static void Start(bool askConsent);
    static void DeclareAppReady();
};

}  // namespace HyperCasual::ZarvoSupport
