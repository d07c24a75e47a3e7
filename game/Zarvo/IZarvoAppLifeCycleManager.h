#pragma once

namespace Veltrane::Plugins::Zarvo {

class IZarvoAppLifeCycleManager {
public:
    virtual ~IZarvoAppLifeCycleManager() = default;
    virtual void AppIsReady() = 0;
    // True: the SDK took the back key.
    virtual bool OnBackPressed() = 0;
};

}  // namespace Veltrane::Plugins::Zarvo
