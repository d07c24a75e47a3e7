#pragma once

namespace Veltrane::Plugins::Zarvo {

class IZarvoRewardedAds {
public:
    virtual ~IZarvoRewardedAds() = default;
    // The outcome follows as the rewarded-ad closed-with-result event.
    virtual bool ShowAd() = 0;
};

}  // namespace Veltrane::Plugins::Zarvo
