#pragma once
#include <string>
#include <vector>

#include "tools/solver/Playback.h"

namespace solver {

struct WindowRules {
    double reach = 0.3;     // how far each way a window is looked for
    double step = 0.02;     // offsets tried, seconds (a frame is 1/60 s)
    double minWait = 0.25;  // after a landing, before the next jump
};

// Measures how far each tap of a script can move on its own and still lead to the same next
// landing, and moves taps to the middle of their windows.
class WindowMeter {
public:
    WindowMeter(const Playback& playback, bool allStars, WindowRules rules = {});
    // Sets every tap's window; false with a reason when the script does not play through.
    bool Measure(std::vector<Tap>& taps, std::string& why) const;
    // Moves each tap, in order, to the middle of its window (never sooner than minWait after
    // the landing it jumps from), the later taps with it, as long as the script still wins.
    void Centre(std::vector<Tap>& taps) const;
    bool Wins(const std::vector<Tap>& taps) const;

private:
    bool MeasureTap(std::vector<Tap>& taps, size_t i, const std::vector<size_t>& moveOf) const;

    const Playback& playback_;
    bool allStars_;
    WindowRules rules_;
};

// Tap times on a 0.01 s grid, but never on a multiple of 0.05 s: those fall on frame starts
// (every third 1/60 s frame), where rounding could move a tap to the neighbouring frame.
double GridTapTime(double t);

}  // namespace solver
