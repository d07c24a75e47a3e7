#pragma once
#include <string>

#include "game/Zarvo/ZarvoMap.h"

namespace Veltrane::Plugins::Zarvo {

class IZarvoAnalytics {
public:
    virtual ~IZarvoAnalytics() = default;
    // Fire and forget; `targets` selects the analytics back ends.
    virtual void LogEvent(long long targets, const std::string& name, const ZarvoMap& params, bool timed) = 0;
    // True: accepted, the answer follows as the engagement-complete event.
    virtual bool RequestEngagement(const std::string& decisionPoint, const ZarvoMap& params) = 0;
};

}  // namespace Veltrane::Plugins::Zarvo
