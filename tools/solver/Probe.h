#pragma once
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace app {
class LevelSession;
}

namespace solver {

struct Tap {
    char side;  // 'L' or 'R'
    double t;   // seconds after the level object was created
    // The earliest and latest moment this tap alone could come and still lead to the same next
    // landing with the same blocks lit and stars taken; unknown until measured.
    double earliest = NAN, latest = NAN;
    bool measured() const { return std::isfinite(earliest) && std::isfinite(latest); }
    double window() const { return latest - earliest; }
};

// "R@0.5,L@2.13", the form `sparkwell sim --taps` and LevelSession::SetTaps read; a measured
// tap carries its window, "R@2.13[1.9..2.4]".
std::string FormatTaps(const std::vector<Tap>& taps);
// Reads what FormatTaps writes; false with a reason.
bool ParseTaps(const std::string& text, std::vector<Tap>& out, std::string& error);
// The narrowest window of the measured taps, or NAN when none is measured.
double NarrowestWindow(const std::vector<Tap>& taps);

// Why a probe stopped: the player sits on a block or wall, time froze for the double-jump
// hint, the level ended, or nothing of that happened in time.
enum class Stop { Settled, Frozen, Won, Failed, Timeout };

struct ProbeResult {
    Stop stop = Stop::Timeout;
    int frame = 0;  // frames since the level was created
    double seconds = 0;
    int requiredLit = 0, requiredTotal = 0, lit = 0;
    int stars = 0;
    int ridden = 0;  // block index + 1, wall index + 1 negated, 0 for nothing
    uint64_t litMask = 0;
    float x = 0, y = 0;

    std::string Serialize() const;
    // False for text that no probe wrote (a crashed child leaves nothing).
    static bool Parse(const std::string& text, ProbeResult& out);
    // Two stops are the same landing when they end the same way on the same block or wall with
    // the same blocks lit and stars taken.
    bool SameLanding(const ProbeResult& o) const {
        return stop == o.stop && ridden == o.ridden && litMask == o.litMask && stars == o.stars;
    }
};

// Watches a headless level frame by frame.
class Probe {
public:
    explicit Probe(app::LevelSession& session);
    int frame() const;
    double seconds() const;
    void StepTo(int frame);
    // Steps until a stop; settling counts only from `settleFrom` seconds on, so that a tap
    // still waiting for its physics step is not mistaken for sitting. With `fallIsFinal` (no tap
    // is due and nothing pulls the player), a fall below everything counts as failed at once.
    ProbeResult Run(double settleFrom, double limit, bool fallIsFinal);
    ProbeResult Observe(Stop stop) const;

private:
    app::LevelSession& session_;
    uint64_t startFrame_;
};

}  // namespace solver
