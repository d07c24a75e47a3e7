#pragma once
#include <cmath>
#include <string>
#include <vector>

#include "tools/solver/JitterTrial.h"
#include "tools/solver/Playback.h"
#include "tools/solver/WindowMeter.h"

namespace solver {

// What a script must stand for a level to ship: every tap's window this wide, and the jitter
// trial won this often.
struct FairnessRules {
    double narrowest = 0.15;
    int jitterWins = 9;
    JitterTrial jitter;
    WindowRules windows;
};

struct Proof {
    bool wins = false;
    bool fair = false;
    std::vector<Tap> taps;  // with their windows
    double narrowest = NAN;
    JitterTrial::Result jitter;
    double seconds = 0;  // when the level is won
    int stars = 0;
    std::string why;  // what fails the rules
};

// Centres and measures a winning script and puts it through the jitter trial.
class FairRoute {
public:
    FairRoute(const Playback& playback, bool allStars, FairnessRules rules = {});
    Proof Prove(std::vector<Tap> taps, bool centre) const;
    const FairnessRules& rules() const { return rules_; }

private:
    const Playback& playback_;
    bool allStars_;
    FairnessRules rules_;
};

}  // namespace solver
