/*
 * Searches for a tap script that wins a level by playing moves in real sessions, one landing at a
 * time. Solve takes each kept position, lists its moves with Candidates, plays them with Expand
 * and passes the landings through Tolerant, which calls Expand again with shifted taps. Wins go to
 * the prover; the rest are ranked by Score and thinned by Key into the next round. A position is
 * stored only as its taps and last probe result, so a session is rebuilt by replaying those taps
 * up to the probed frame.
 */
#include "tools/solver/BeamSolver.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <sstream>

#include "app/LevelSession.h"
#include "game/Sound/SoundBank.h"
#include "tools/solver/ForkPool.h"
#include "tools/solver/ThreadPool.h"

namespace solver {

namespace {

// Tap times on a 0.01 s grid, but never on a multiple of 0.05 s: those fall on frame starts
// (every third 1/60 s frame), where rounding could move a tap to the neighbouring frame.
double TapTime(double t) {
    // Rounds up to the next hundredth; the 1e-6 keeps a whole hundredth with a little
    // floating-point error from going up one more. 0.35 gives 35, a multiple of 5, and so becomes
    // 0.36.
    long c = std::lround(std::ceil(t * 100 - 1e-6));
    if (c % 5 == 0) ++c;
    return static_cast<double>(c) / 100;
}

// Levels start as `sparkwell sim` starts them: through the game manager, as the game does.
app::LevelSession::Options GameStart() {
    app::LevelSession::Options o;
    o.gameFlow = true;
    return o;
}

// One matching block or wall is enough. The constructor uses the answer only when the caller gave
// no waits: five waits for such a level, one for a still level.
bool LevelMoves(const Sparkwell::Game::GameLevelData& level) {
    for (const auto& b : level.blockData)
        if (!b.isKinematic || b.useMove || b.useRotation || b.usePivotRotation || b.useEffector ||
            b.useExplode)
            return true;
    return !level.wallData.empty() &&
           std::any_of(level.wallData.begin(), level.wallData.end(), [](auto& w) { return w.disableOnJump; });
}

}  // namespace

BeamSolver::BeamSolver(Sparkwell::Game::GameLevelData level, SolverOptions options)
    : level_(std::move(level)), options_(std::move(options)) {
    // Read from level_, because the parameter has already been moved from here.
    stars_ = static_cast<int>(level_.starData.size());
    pulls_ =
        std::any_of(level_.blockData.begin(), level_.blockData.end(), [](auto& b) { return b.useEffector; });
    if (options_.waits.empty())
        options_.waits =
            LevelMoves(level_) ? std::vector<double>{0.3, 0.6, 1.0, 1.5, 2.2} : std::vector<double>{0.35};
}

bool BeamSolver::Accepts(const ProbeResult& r) const {
    return r.stop == Stop::Won && (!options_.allStars || r.stars >= stars_);
}

double BeamSolver::Score(const ProbeResult& r) const {
    // With 3 required blocks lit, 4 lit in all, 1 star and 10 s, the score is 3000 + 60 + 40 - 30
    // = 3070, or 5530 when all stars are needed. In that mode a star outweighs two required blocks
    // but not three.
    double starWeight = options_.allStars ? 2500 : 40;
    return 1000.0 * r.requiredLit + 60.0 * (r.lit - r.requiredLit) + starWeight * r.stars - 3.0 * r.seconds;
}

// Two landings with the same key count as one position. Coordinates are rounded to half units, so
// x = 1.2 and x = 0.9 both give 2. Time is left out: a later arrival at the same state is a
// duplicate.
std::string BeamSolver::Key(const ProbeResult& r) const {
    std::ostringstream k;
    k << static_cast<int>(r.stop) << ':' << r.ridden << ':' << r.litMask << ':' << r.stars << ':'
      << std::lround(r.x * 2) << ':' << std::lround(r.y * 2);
    return k.str();
}

// A still level with the default options gets 14 moves: for each side one plain jump, and three
// air delays times two sides. After a landing at 2.00 s, the wait of 0.35 gives 2.35, which
// TapTime turns into 2.36, and an air tap 0.4 s later comes at 2.76.
std::vector<std::vector<Tap>> BeamSolver::Candidates(const Node& node) const {
    std::vector<std::vector<Tap>> out;
    double now = node.at.seconds;
    if (node.taps.empty()) {
        out.push_back({{'R', TapTime(options_.firstTap)}});
        return out;
    }
    if (node.at.stop == Stop::Frozen) {
        // Time stands still until the next tap, so only its side matters.
        for (char side : {'R', 'L'}) out.push_back({{side, TapTime(now + std::max(0.3, options_.minWait))}});
        return out;
    }
    for (char side : {'R', 'L'}) {
        for (double wait : options_.waits) {
            double t1 = TapTime(now + std::max(wait, options_.minWait));
            out.push_back({{side, t1}});
            for (double air : options_.airTaps)
                for (char side2 : {'R', 'L'}) out.push_back({{side, t1}, {side2, TapTime(t1 + air)}});
        }
    }
    return out;
}

std::string BeamSolver::TryMove(app::LevelSession& session, Probe& probe, const Node& node,
                                const std::vector<Tap>& move) const {
    // This advances the session for good, so the caller must hand over one that stands at the
    // node's frame and is not used for another move. The result is returned as text so that it can
    // also come back from a forked process.
    for (const Tap& t : move) session.AddTap(t.side, t.t);
    double last = move.back().t;
    // A jump takes effect at the next physics step; the entrance 0.4 s after its tap.
    double settleFrom = last + (node.taps.empty() ? 0.45 : 0.06);
    return probe.Run(settleFrom, std::min(options_.limit, last + 5), !pulls_).Serialize();
}

// One session per move on threads of this process: each replays the node's taps up to its frame.
std::vector<std::string> BeamSolver::ExpandOnThreads(const Node& node,
                                                     const std::vector<std::vector<Tap>>& moves) const {
    ThreadPool pool(options_.jobs);
    return pool.Run(static_cast<int>(moves.size()), [&](int i) {
        // Every job builds its own session and probe; the jobs share only the level, node and
        // moves, which they just read.
        app::LevelSession session(GameStart());
        std::string error;
        if (!session.LoadData(level_, "Solver", error)) return std::string();
        for (const Tap& t : node.taps) session.AddTap(t.side, t.t);
        Probe probe(session);
        probe.StepTo(node.at.frame);
        return TryMove(session, probe, node, moves[i]);
    });
}

std::vector<ProbeResult> BeamSolver::Expand(const Node& node,
                                            const std::vector<std::vector<Tap>>& moves) const {
    if (options_.threads) {
        std::vector<std::string> texts = ExpandOnThreads(node, moves);
        std::vector<ProbeResult> out(moves.size());
        for (size_t i = 0; i < moves.size(); ++i)
            if (!ProbeResult::Parse(texts[i], out[i])) out[i].stop = Stop::Timeout;
        return out;
    }
    // Two levels of forks: the outer child loads the level and replays the node's taps once, then
    // the inner pool forks that prepared session for each move. The parent's memory stays
    // untouched, and the shared part of the script is not replayed per move.
    ForkPool single(1);
    std::string text = single.Run(1, [&](int) {
        app::LevelSession session(GameStart());
        std::string error;
        if (!session.LoadData(level_, "Solver", error)) return std::string();
        for (const Tap& t : node.taps) session.AddTap(t.side, t.t);
        Probe probe(session);
        probe.StepTo(node.at.frame);
        ForkPool pool(options_.jobs);
        std::vector<std::string> results = pool.Run(
            static_cast<int>(moves.size()), [&](int i) { return TryMove(session, probe, node, moves[i]); });
        std::string all;
        // The dash holds the place of an empty result, so that line i still belongs to move i when
        // the parent splits the text.
        for (auto& r : results) all += (r.empty() ? std::string("-") : r) + "\n";
        return all;
    })[0];
    std::vector<ProbeResult> out(moves.size());
    std::istringstream in(text);
    std::string line;
    for (size_t i = 0; i < moves.size() && std::getline(in, line); ++i) {
        if (!ProbeResult::Parse(line, out[i])) out[i].stop = Stop::Timeout;
    }
    return out;
}

std::vector<bool> BeamSolver::Tolerant(const Node& node, const std::vector<std::vector<Tap>>& moves,
                                       const std::vector<ProbeResult>& results,
                                       std::vector<bool> landed) const {
    // The entrance is exempt: Candidates offers a single move there, and dropping it would end the
    // search.
    if (options_.tolerance <= 0 || node.taps.empty()) return landed;
    std::vector<std::vector<Tap>> variants;
    std::vector<size_t> owner;
    for (size_t i = 0; i < moves.size(); ++i) {
        if (!landed[i]) continue;
        // Shifts one tap at a time, so a jump costs two extra runs and a jump with an air tap
        // four. With a tolerance of 0.08, a tap at 2.36 is tried at 2.28 and 2.44.
        for (size_t k = 0; k < moves[i].size(); ++k)
            for (double d : {-options_.tolerance, options_.tolerance}) {
                std::vector<Tap> v = moves[i];
                v[k].t += d;
                variants.push_back(std::move(v));
                owner.push_back(i);
            }
    }
    if (variants.empty()) return landed;
    std::vector<ProbeResult> out = Expand(node, variants);
    for (size_t j = 0; j < variants.size(); ++j) {
        // Also near the same spot: where a late tap lands on a block that drifts or turns decides
        // the moves after it, which a person's hand then meets differently.
        const ProbeResult &a = out[j], &b = results[owner[j]];
        // A single variant that strays is enough to drop its move; owner leads from the variant
        // back to it.
        if (!a.SameLanding(b) || std::fabs(a.x - b.x) > 1.2f || std::fabs(a.y - b.y) > 1.2f)
            landed[owner[j]] = false;
    }
    return landed;
}

Solution BeamSolver::Solve(const Prover& prove) {
    Solution sol;
    {
        // Content made on first use (templates, procedural art, the sound bank) is made once
        // here, so that the forked copies start with it.
        app::LevelSession warm(GameStart());
        std::string error;
        if (warm.LoadData(level_, "Solver", error)) warm.Step(2);
        Sparkwell::Sound::SoundBank::Shared();
    }
    std::vector<Node> beam = {Node{}};
    std::set<std::string> seen;
    // Depth 0 is the entrance, hence the <=: 16 jumps make up to 17 rounds.
    for (int depth = 0; depth <= options_.maxJumps && !beam.empty(); ++depth) {
        std::vector<Node> next;
        std::vector<Node> wins;
        for (const Node& node : beam) {
            std::vector<std::vector<Tap>> moves = Candidates(node);
            std::vector<ProbeResult> results = Expand(node, moves);
            // Counts candidate moves only, without the extra runs made by Tolerant.
            sol.simulations += static_cast<int>(moves.size());
            std::vector<bool> landed(moves.size());
            for (size_t i = 0; i < moves.size(); ++i) {
                const ProbeResult& r = results[i];
                landed[i] = Accepts(r) || r.stop == Stop::Settled || r.stop == Stop::Frozen;
            }
            std::vector<bool> keep = Tolerant(node, moves, results, landed);
            for (size_t i = 0; i < moves.size(); ++i) {
                if (!keep[i]) continue;
                const ProbeResult& r = results[i];
                Node child{node.taps, r};
                child.taps.insert(child.taps.end(), moves[i].begin(), moves[i].end());
                if (Accepts(r)) {
                    wins.push_back(std::move(child));
                } else if (r.stop == Stop::Settled || r.stop == Stop::Frozen) {
                    next.push_back(std::move(child));
                }
            }
        }
        std::stable_sort(wins.begin(), wins.end(),
                         [](const Node& a, const Node& b) { return a.at.seconds < b.at.seconds; });
        // Wins are handled before the beam is refilled, so a win with fewer moves is preferred to
        // a faster one found deeper. At least one is offered even if proofs is 0. A refused win is
        // not extended; the search goes on from the other landings.
        for (size_t w = 0; w < wins.size() && static_cast<int>(w) < std::max(1, options_.proofs); ++w) {
            std::vector<Tap> taps = wins[w].taps;
            std::string why;
            if (prove && !prove(taps, why)) {
                if (options_.verbose)
                    std::fprintf(stderr, "jump %d: win %s refused: %s\n", depth, FormatTaps(taps).c_str(),
                                 why.c_str());
                if (sol.problem.empty()) sol.problem = "the fastest win found: " + why;
                continue;
            }
            sol.found = true;
            sol.taps = taps;
            // The prover may have changed the taps, but this is still the result of the search's
            // own run, before any such change.
            sol.end = wins[w].at;
            return sol;
        }
        std::stable_sort(next.begin(), next.end(),
                         [&](const Node& a, const Node& b) { return Score(a.at) > Score(b.at); });
        beam.clear();
        for (Node& n : next) {
            // The size check must come before the insert: a position cut off here is not marked as
            // seen and can still enter the beam at a later depth. As the list is sorted, the
            // best-scored landing of each key is the one kept.
            if (static_cast<int>(beam.size()) >= options_.beam) break;
            if (!seen.insert(Key(n.at)).second) continue;
            beam.push_back(std::move(n));
        }
        if (options_.verbose) {
            std::fprintf(stderr, "jump %d: %zu positions", depth, beam.size());
            if (!beam.empty())
                std::fprintf(stderr, ", best %d/%d lit, %d stars at %.2f s: %s", beam[0].at.requiredLit,
                             beam[0].at.requiredTotal, beam[0].at.stars, beam[0].at.seconds,
                             FormatTaps(beam[0].taps).c_str());
            std::fprintf(stderr, "\n");
        }
    }
    // A reason left by a refused win takes precedence, since it says more than a search that ran
    // out.
    if (sol.problem.empty())
        sol.problem = beam.empty() ? "every move fails or gets stuck" : "no win within the jump limit";
    return sol;
}

bool BeamSolver::Replays(const std::vector<Tap>& taps, std::string& why) const {
    // The taps go through their text form and SetTaps, so the written script is what gets tested.
    // The runs happen in a forked child, which leaves this process's clocks alone. On success why
    // holds "ok".
    std::string script = FormatTaps(taps);
    ForkPool single(1);
    why = single.Run(1, [&](int) {
        std::string error;
        // An idle run first, so that the clocks no longer start where a fresh process starts.
        {
            app::LevelSession idle(GameStart());
            if (!idle.LoadData(level_, "Solver", error)) return error;
            idle.Run(3.3);
        }
        app::LevelSession session(GameStart());
        if (!session.LoadData(level_, "Solver", error) || !session.SetTaps(script, error)) return error;
        app::LevelSession::Outcome o = session.Run(options_.limit);
        if (!o.won) return std::string("the replay after another run does not win");
        if (options_.allStars && o.stars < stars_)
            return "the replay after another run collects " + std::to_string(o.stars) + " of " +
                   std::to_string(stars_) + " stars";
        return std::string("ok");
    })[0];
    return why == "ok";
}

}  // namespace solver
