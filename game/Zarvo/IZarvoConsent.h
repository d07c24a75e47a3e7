/*
 * Abstract consent service: opens the privacy settings and tells whether to offer the privacy
 * option.
 */
#pragma once

namespace Veltrane::Plugins::Zarvo {

class IZarvoConsent {
public:
    virtual ~IZarvoConsent() = default;
    virtual void ShowPrivacySettings() = 0;
    virtual bool ShouldShowPrivacyPolicyOption() = 0;
};

}  // namespace Veltrane::Plugins::Zarvo
