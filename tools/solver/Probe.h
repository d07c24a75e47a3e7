#pragma once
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
};

// "R@0.5,L@2.13", the form `sparkwell sim --taps` and LevelSession::SetTaps read.
std::string FormatTaps(const std::vector<Tap>& taps);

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
