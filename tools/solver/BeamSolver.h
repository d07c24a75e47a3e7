#pragma once
#include <functional>
#include <string>
#include <vector>

#include "game/Game/GameLevelData.h"
#include "tools/solver/Probe.h"

namespace solver {

struct SolverOptions {
    bool allStars = false;  // a win counts only with every star collected
    int beam = 8;           // positions kept after each jump
    int maxJumps = 16;      // decisions after the entrance
    int jobs = 8;           // simulations run at once
    double limit = 60;      // seconds of level time
    double firstTap = 0.5;  // the tap that brings the player in
    // Waits after landing before a jump, and the offsets of an optional second tap in the air.
    // Empty waits: chosen from the level (a level where nothing moves needs only one). A person
    // needs a moment after a landing, and taps again near the top of the arc (0.49 s up).
    std::vector<double> waits;
    std::vector<double> airTaps = {0.4, 0.5, 0.6};
    double minWait = 0.25;
    // A move is kept only when each of its taps can come this much sooner or later and still
    // reach the same landing (0: any move).
    double tolerance = 0.08;
    int proofs = 3;  // winning routes offered to the proof at each depth before searching on
    bool verbose = false;
    // Expand on threads of this process (each move replayed from the start) instead of in forked
    // copies of a session stepped once to the node.
    bool threads = false;
};

struct Solution {
    bool found = false;
    std::vector<Tap> taps;
    ProbeResult end;
    int simulations = 0;
    std::string problem;  // why nothing was found, or why the found script did not replay
};

// Beam search over tap scripts. After the entrance and after each landing it tries every
// candidate next move (side, wait, optional air tap), each from an exact copy of the level at
// that moment, scores the landings by lit blocks (and stars) and keeps the best few.
class BeamSolver {
public:
    BeamSolver(Sparkwell::Game::GameLevelData level, SolverOptions options);
    // `prove` may rework a winning script (centre its taps, measure them) and says whether it is
    // good enough; without it the first win is taken.
    using Prover = std::function<bool(std::vector<Tap>& taps, std::string& why)>;
    Solution Solve(const Prover& prove = {});
    // Replays a script after another run in the same process (as a test suite does) and tells
    // whether it still wins as required.
    bool Replays(const std::vector<Tap>& taps, std::string& why) const;

private:
    struct Node {
        std::vector<Tap> taps;
        ProbeResult at;
    };
    std::vector<std::vector<Tap>> Candidates(const Node& node) const;
    std::vector<ProbeResult> Expand(const Node& node, const std::vector<std::vector<Tap>>& moves) const;
    std::vector<std::string> ExpandOnThreads(const Node& node,
                                             const std::vector<std::vector<Tap>>& moves) const;
    std::string TryMove(app::LevelSession& session, Probe& probe, const Node& node,
                        const std::vector<Tap>& move) const;
    // Which of the moves that landed stay on the same landing with each tap moved by the tolerance.
    std::vector<bool> Tolerant(const Node& node, const std::vector<std::vector<Tap>>& moves,
                               const std::vector<ProbeResult>& results, std::vector<bool> landed) const;
    double Score(const ProbeResult& r) const;
    bool Accepts(const ProbeResult& r) const;
    std::string Key(const ProbeResult& r) const;

    Sparkwell::Game::GameLevelData level_;
    SolverOptions options_;
    int stars_ = 0;
    bool pulls_ = false;  // some block carries a force field
};

}  // namespace solver
