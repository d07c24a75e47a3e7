#pragma once
#include <string>
#include <vector>

namespace HyperCasual::ZarvoSupport {

struct AchivementData {
    std::string id, urlGP, urlIOS;
};

// Settings of the publishing account. The game reads none of them.
struct ZarvoData {
    std::string appStoreUrlIOS, appStoreUrlGP, leaderboardIdIOS, leaderboardIdGP;
    std::string shareHeader, shareSubject, shareBody;
    std::vector<AchivementData> achievments;
    std::string appStoreUrl;
    int reviveMinScoreRequirement = 20;
    int reviveBestScorePercentageRequirement = 70;
    int reviveSegmentThresholdInEndless = 3;
    std::string leaderboardId;
    bool isGP = false, isIOS = false;

    // Selects the Google Play set.
    void SetUrls() {
        isGP = true;
        isIOS = false;
        appStoreUrl = appStoreUrlGP;
        leaderboardId = leaderboardIdGP;
    }
};

}  // namespace HyperCasual::ZarvoSupport
