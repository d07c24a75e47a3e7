/*
 * Plays a level in forked children and brings the outcome back as lines of text. Each job builds
 * its own session from level_, queues the taps and steps it; the caller's memory stays as it was,
 * and text that does not parse turns into a loss, a missing stop or a timeout. Trace cuts a script
 * into its stops, MoveOf assigns taps to those stops, Replay plays many scripts side by side, and
 * Reach forks again inside a child so that many branches grow from one half-played session. Warm
 * belongs before them, because what a child builds is gone when it exits.
 */
#include "tools/solver/Playback.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "app/LevelSession.h"
#include "game/Sound/SoundBank.h"
#include "tools/solver/ForkPool.h"

namespace solver {

namespace {

// Levels start as `sparkwell sim` starts them: through the game manager, as the game does.
app::LevelSession::Options PlaybackStart() {
    app::LevelSession::Options o;
    o.gameFlow = true;
    return o;
}

std::vector<ProbeResult> ParseStops(const std::string& text) {
    std::vector<ProbeResult> out;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        ProbeResult r;
        if (!ProbeResult::Parse(line, r)) break;
        out.push_back(r);
    }
    return out;
}

}  // namespace

double SettleDelay(bool entrance) { return entrance ? 0.45 : 0.06; }

Playback::Playback(Sparkwell::Game::GameLevelData level, int jobs, double limit)
    : level_(std::move(level)), jobs_(std::max(1, jobs)), limit_(limit) {
    // Reach passes the negation to Probe::Run: only where no block pulls may a deep fall be called
    // final early.
    pulls_ =
        std::any_of(level_.blockData.begin(), level_.blockData.end(), [](auto& b) { return b.useEffector; });
}

void Playback::Warm() const {
    app::LevelSession warm(PlaybackStart());
    std::string error;
    if (warm.LoadData(level_, "Solver", error)) warm.Step(2);
    Sparkwell::Sound::SoundBank::Shared();
}

std::vector<ProbeResult> Playback::Trace(const std::vector<Tap>& taps) const {
    ForkPool single(1);
    std::string text = single.Run(1, [&](int) {
        app::LevelSession session(PlaybackStart());
        std::string error;
        if (!session.LoadData(level_, "Solver", error)) return std::string();
        for (const Tap& t : taps) session.AddTap(t.side, t.t);
        Probe probe(session);
        std::string out;
        // Below any tap time, so the first tap is not skipped even at 0.
        double last = -1;
        for (size_t k = 0; k < taps.size(); ++k) {
            if (taps[k].t <= last) continue;  // fired within the move that ended at `last`
            ProbeResult r = probe.Run(taps[k].t + SettleDelay(k == 0), limit_, false);
            out += r.Serialize() + "\n";
            if (r.stop != Stop::Settled && r.stop != Stop::Frozen) return out;
            last = r.seconds;
        }
        // Light may still spread after the last landing (a block falling onto another): the end
        // is what happens once no tap is left.
        out += probe.Run(limit_ + 1, limit_, false).Serialize() + "\n";
        return out;
    })[0];
    return ParseStops(text);
}

// Both lists have to be in time order, since the stop index only moves forward. With stops at 1.2,
// 2.5 and 4.0, taps at 0.5, 1.5, 1.8 and 4.3 get 0, 1, 1 and 3; a tap exactly at a stop's time
// belongs to that stop.
std::vector<size_t> Playback::MoveOf(const std::vector<Tap>& taps, const std::vector<ProbeResult>& stops) {
    std::vector<size_t> out;
    size_t m = 0;
    for (const Tap& t : taps) {
        while (m < stops.size() && stops[m].seconds < t.t) ++m;
        out.push_back(m);
    }
    return out;
}

std::vector<Playback::Outcome> Playback::Replay(const std::vector<std::vector<Tap>>& scripts) const {
    ForkPool pool(jobs_);
    std::vector<std::string> texts = pool.Run(static_cast<int>(scripts.size()), [&](int i) {
        app::LevelSession session(PlaybackStart());
        std::string error;
        if (!session.LoadData(level_, "Solver", error)) return std::string();
        for (const Tap& t : scripts[i]) session.AddTap(t.side, t.t);
        app::LevelSession::Outcome o = session.Run(limit_);
        std::ostringstream s;
        s.precision(9);
        s << "replay " << o.won << ' ' << o.stars << ' ' << o.seconds;
        return s.str();
    });
    // A slot whose text is empty or damaged keeps the default Outcome, a play not won, and the
    // indexes still match scripts.
    std::vector<Outcome> out(scripts.size());
    for (size_t i = 0; i < texts.size(); ++i) {
        std::istringstream in(texts[i]);
        std::string tag;
        Outcome o;
        if (in >> tag >> o.won >> o.stars >> o.seconds && tag == "replay") out[i] = o;
    }
    return out;
}

Playback::Extent Playback::Reach(const std::vector<Tap>& shared, double down, double up, double step,
                                 double tap, const std::function<std::vector<Tap>(double)>& branch) const {
    ForkPool single(1);
    // The outer child plays the shared part once; the pool made inside it then forks every branch
    // from that paused session.
    std::string text = single.Run(1, [&](int) {
        app::LevelSession session(PlaybackStart());
        std::string error;
        if (!session.LoadData(level_, "Solver", error)) return std::string();
        for (const Tap& t : shared) session.AddTap(t.side, t.t);
        Probe probe(session);
        // One frame before the earliest offset, so that every branch still has its tap ahead.
        session.StepUntil(std::max(0.0, tap - down - 0.02));
        ForkPool pool(jobs_);
        auto run = [&](const std::vector<double>& deltas) {
            std::vector<std::string> texts = pool.Run(static_cast<int>(deltas.size()), [&](int i) {
                std::vector<Tap> taps = branch(deltas[i]);
                double settleFrom = 0;
                for (const Tap& t : taps) {
                    session.AddTap(t.side, t.t);
                    settleFrom = std::max(settleFrom, t.t);
                }
                // Counts from the last tap of the branch; the longer entrance delay applies when
                // nothing was shared, as the branch then holds the script's first tap.
                settleFrom += SettleDelay(shared.empty());
                return probe.Run(settleFrom, std::min(limit_, settleFrom + 6), !pulls_).Serialize();
            });
            std::vector<ProbeResult> out(deltas.size());
            // An unreadable result becomes a timeout, which cannot match the reference and so
            // counts as a miss.
            for (size_t i = 0; i < texts.size(); ++i)
                if (!ProbeResult::Parse(texts[i], out[i])) out[i].stop = Stop::Timeout;
            return out;
        };
        ProbeResult ref = run({0.0})[0];
        if (ref.stop == Stop::Timeout || ref.stop == Stop::Failed) return std::string();
        // Offsets on each side are tried a few at a time; a side stops at its first miss.
        const int batch = std::max(1, (jobs_ + 1) / 2);
        int reached[2] = {0, 0};
        bool open[2] = {true, true};
        const double bound[2] = {down, up};
        while (open[0] || open[1]) {
            std::vector<double> deltas;
            std::vector<int> sideOf, stepOf;
            for (int s = 0; s < 2; ++s) {
                if (!open[s]) continue;
                for (int k = reached[s] + 1; k <= reached[s] + batch; ++k) {
                    // The 1e-9 keeps a bound that is a whole number of steps: for 0.3 and a step
                    // of 0.02, k = 15 is still tried in spite of rounding.
                    if (k * step > bound[s] + 1e-9) break;
                    deltas.push_back((s == 0 ? -1 : 1) * k * step);
                    sideOf.push_back(s);
                    stepOf.push_back(k);
                }
            }
            if (deltas.empty()) break;
            std::vector<ProbeResult> results = run(deltas);
            bool missed[2] = {false, false};
            int best[2] = {reached[0], reached[1]};
            // Results of a side come in order of rising k, and what follows a miss is ignored:
            // hit, miss, hit from 0 leaves best at 1, so the span has no gaps.
            for (size_t i = 0; i < results.size(); ++i) {
                int s = sideOf[i];
                if (missed[s]) continue;
                if (results[i].SameLanding(ref))
                    best[s] = stepOf[i];
                else
                    missed[s] = true;
            }
            for (int s = 0; s < 2; ++s) {
                if (!open[s]) continue;
                reached[s] = best[s];
                if (missed[s] || (reached[s] + 1) * step > bound[s] + 1e-9) open[s] = false;
            }
        }
        std::ostringstream o;
        o.precision(9);
        o << "reach " << reached[0] * step << ' ' << reached[1] * step << '\n' << ref.Serialize();
        return o.str();
    })[0];
    Extent e;
    std::istringstream in(text);
    std::string tag, line;
    if (!(in >> tag >> e.earlier >> e.later) || tag != "reach") return e;
    // The first getline takes the rest of the number line, the second the reference's own line.
    std::getline(in, line);
    std::getline(in, line);
    e.ok = ProbeResult::Parse(line, e.reference);
    return e;
}

}  // namespace solver
