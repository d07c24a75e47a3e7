#pragma once
#include "engine/core/Behaviour.h"

namespace HyperCasual::ZarvoSupport {

// Offers the SDK's answer on whether the privacy-policy option belongs on the settings screen.
// Its button and browser operations do nothing.
class PrivacySettingsManager : public engine::Behaviour {
public:
    bool ShouldShowPrivacyPolicyOption() const;
    void OnPrivacyButton() {}
    void OpenBrowser() {}
};

}  // namespace HyperCasual::ZarvoSupport
