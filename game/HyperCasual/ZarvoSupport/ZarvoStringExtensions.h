/*
 * Recognises the session-start location by comparing an SDK location name, case-sensitively, with
 * the enum's name.
 */
#pragma once
#include <string>

#include "game/HyperCasual/ZarvoSupport/ZarvoLocation.h"

namespace HyperCasual::ZarvoSupport {

struct ZarvoStringExtensions {
    static bool IsSessionStart(const std::string& locationName) {
        return locationName == ZarvoLocationName(ZarvoLocation::sessionStart);
    }
};

}  // namespace HyperCasual::ZarvoSupport
