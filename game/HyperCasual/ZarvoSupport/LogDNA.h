#pragma once
#include <string>

#include "game/Zarvo/ZarvoMap.h"

namespace HyperCasual::ZarvoSupport {

// The analytics pass-through under the name the analytics events use.
struct LogDNA {
    // False (the event dropped) while the publisher SDK is not ready.
    static bool Send(const std::string& eventName, const Veltrane::Plugins::Zarvo::ZarvoMap& eventData);
};

}  // namespace HyperCasual::ZarvoSupport
