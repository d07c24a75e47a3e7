/*
 * Abstract banner service, through which the game shows and hides banners.
 */
#pragma once

namespace Veltrane::Plugins::Zarvo {

class IZarvoBanners {
public:
    virtual ~IZarvoBanners() = default;
    virtual bool Show() = 0;
    virtual void Hide() = 0;
};

}  // namespace Veltrane::Plugins::Zarvo
