#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "game/Game/GameLevelData.h"
#include "tools/solver/Probe.h"

namespace solver {

// Plays tap scripts of one level in forked copies of this process, so that every play starts
// from the same memory and the same clocks: whole replays, the landings a script passes, and
// the offsets a tap can take from a shared moment.
class Playback {
public:
    Playback(Sparkwell::Game::GameLevelData level, int jobs, double limit);

    // Content made on first use (templates, procedural art, the sound bank) is made once here,
    // so that the forked copies start with it.
    void Warm() const;

    // The stops a script passes, one per move, in order; the last is how it ends (won, failed,
    // out of time or out of taps).
    std::vector<ProbeResult> Trace(const std::vector<Tap>& taps) const;
    // For each tap, the index of the stop that ends its move (stops.size() for a tap after the end).
    static std::vector<size_t> MoveOf(const std::vector<Tap>& taps, const std::vector<ProbeResult>& stops);

    struct Outcome {
        bool won = false;
        int stars = 0;
        double seconds = 0;
    };
    // Plays each script to its end.
    std::vector<Outcome> Replay(const std::vector<std::vector<Tap>>& scripts) const;

    // How far one tap can move: `shared` is played up to just before the earliest offset, then
    // `branch(delta)` (the tap moved by delta, with the taps of its move after it) is tried for
    // delta = 0, ±step, ±2 step, ... out to -down and +up, each side until a branch first ends
    // somewhere other than delta 0 does. Returns the last offsets that still did, or nothing
    // when delta 0 itself does not reach a stop.
    struct Extent {
        bool ok = false;
        double earlier = 0, later = 0;  // both >= 0
        ProbeResult reference;
    };
    Extent Reach(const std::vector<Tap>& shared, double down, double up, double step, double tap,
                 const std::function<std::vector<Tap>(double delta)>& branch) const;

    const Sparkwell::Game::GameLevelData& level() const { return level_; }
    int stars() const { return static_cast<int>(level_.starData.size()); }
    double limit() const { return limit_; }

private:
    Sparkwell::Game::GameLevelData level_;
    int jobs_;
    double limit_;
    bool pulls_ = false;  // some block carries a force field: a fall may still be caught
};

// Settling counts from this long after a tap: a jump waits for the next physics step, the
// entrance 0.4 s after the first tap.
double SettleDelay(bool entrance);

}  // namespace solver
