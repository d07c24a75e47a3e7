#pragma once

namespace Veltrane::Plugins::Zarvo {

// Platform sign-in (leaderboards, achievements).
class IZarvoSocial {
public:
    virtual ~IZarvoSocial() = default;
    virtual void Init() = 0;
};

}  // namespace Veltrane::Plugins::Zarvo
