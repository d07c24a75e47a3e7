#pragma once
#include <string>

namespace Veltrane::Plugins::Zarvo {

// Interstitials shown at named places of the game.
class IZarvoLocationManagerService {
public:
    virtual ~IZarvoLocationManagerService() = default;
    virtual void ReportLocation(const std::string& name) = 0;
    virtual bool IsLocationReady(const std::string& name) = 0;
    // Attribute flags of the ad being shown: 1 a source exists, 2 it plays music; 0 no source.
    virtual long long Show(const std::string& name) = 0;
    virtual bool IsViewVisible() = 0;
};

}  // namespace Veltrane::Plugins::Zarvo
