/*
 * Abstract rating service: shows the request, turns it off, or reports a satisfaction point.
 */
#pragma once

namespace Veltrane::Plugins::Zarvo {

class IZarvoRateUs {
public:
    virtual ~IZarvoRateUs() = default;
    virtual void Show(bool userAction) = 0;
    virtual void NeverShow() = 0;
    virtual bool LargeSatisfactionPointReached() = 0;
};

}  // namespace Veltrane::Plugins::Zarvo
