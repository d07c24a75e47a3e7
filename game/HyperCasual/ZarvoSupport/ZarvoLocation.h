/*
 * Defines the ad locations with their SDK names, and the small state sets that track showing them.
 * The wrapper takes the enum from game code and turns it into a name for each SDK call, so a new
 * location needs both an enumerator and a case in the switch.
 */
#pragma once
#include <string>

namespace HyperCasual::ZarvoSupport {

// Named moments of the game where an interstitial may be shown. The SDK's location
// configuration uses these exact names.
enum class ZarvoLocation : int {
    sceneTransitions = 0,
    sessionStart = 1,
    moreApps = 2,
    moreAppsInThisSeries = 3,
    backToMainMenu = 4,
    replayLevel = 5,
    preLevel = 6,
    postLevel = 7,
    fail = 8,
    retry = 9,
    inScene = 10,
};

inline std::string ZarvoLocationName(ZarvoLocation l) {
    switch (l) {
        case ZarvoLocation::sceneTransitions:
            return "sceneTransitions";
        case ZarvoLocation::sessionStart:
            return "sessionStart";
        case ZarvoLocation::moreApps:
            return "moreApps";
        case ZarvoLocation::moreAppsInThisSeries:
            return "moreAppsInThisSeries";
        case ZarvoLocation::backToMainMenu:
            return "backToMainMenu";
        case ZarvoLocation::replayLevel:
            return "replayLevel";
        case ZarvoLocation::preLevel:
            return "preLevel";
        case ZarvoLocation::postLevel:
            return "postLevel";
        case ZarvoLocation::fail:
            return "fail";
        case ZarvoLocation::retry:
            return "retry";
        case ZarvoLocation::inScene:
            return "inScene";
    }
    // Reached by a value outside the enumerators, such as a cast integer; it falls back to the
    // location numbered 0.
    return "sceneTransitions";
}

enum class SessionStateState : int { Loading = 0, PendingView = 1, Shown = 2 };
// An attempt leaves Waiting when its promise resolves: true gives Showing, false gives Failed.
enum class InterstitialShowState : int { Waiting = 0, Showing = 1, Failed = 2 };

}  // namespace HyperCasual::ZarvoSupport
