// solver: finds fair winning tap scripts for a level document and measures them.
//   solver LEVEL.json [--stars] [--beam N] [--jumps N] [--jobs N] [--threads] [--waits a,b,..] [--air a,b,..]
//                     [--tolerance S] [--min-wait S] [--any] [--json] [--out FILE] [-v]
//       searches a route a person can play; prints the script with every tap's window on stdout
//   solver LEVEL.json --measure SCRIPT [--stars] [--centre] [--out FILE]
//       windows and jitter trial of a script (SCRIPT: taps, or @FILE); prints JSON
//   solver LEVEL.json --report [--script SCRIPT] [--stars-script SCRIPT] [--out FILE] [--stars-out FILE]
//       the level's figures as one JSON object (searches the routes that are not given)
//   solver LEVEL.json --replay TAPS [--trace FILE.csv]
// Exit 0 done (found, fair), 1 not found or not fair, 2 bad input.
//   solver LEVEL.json --route TAPS
//       the path (one point a frame) and each tap's span in which the script still wins (JSON)
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>

#include "app/CommandLine.h"
#include "app/Commands.h"
#include "app/LevelSession.h"
#include "engine/core/Log.h"
#include "engine/core/ScriptedInput.h"
#include "game/Game/GameLevelData.h"
#include "tools/solver/BeamSolver.h"
#include "tools/solver/FairRoute.h"
#include "tools/solver/Playback.h"
#include "tools/solver/RandomTapper.h"

namespace {

// Prints the problem with the usage text and returns 2, so a caller can report bad input and leave
// with one return statement.
int Usage(const std::string& problem) {
    std::fprintf(
        stderr,
        "solver: %s\nusage: solver LEVEL.json [--stars] [--beam N] [--jumps N] [--jobs N] [--threads] "
        "[--waits S,S,...] [--air S,S,...] [--limit S] [--tolerance S] [--min-wait S] [--any] [--json] "
        "[--out FILE] [-v]\n"
        "       solver LEVEL.json --measure SCRIPT [--stars] [--centre] [--out FILE]\n"
        "       solver LEVEL.json --report [--script SCRIPT] [--stars-script SCRIPT] [--out FILE] "
        "[--stars-out FILE]\n"
        "       solver LEVEL.json --replay TAPS [--trace FILE.csv] [--limit S]\n"
        "SCRIPT is a tap script (R@0.5,L@1.2) or @FILE holding one\n",
        problem.c_str());
    return 2;
}

bool ParseInt(const char* s, int lo, int hi, int& out) {
    char* end = nullptr;
    long v = std::strtol(s, &end, 10);
    // Text after the number, as in 12x, leaves *end set. An empty string reads as 0, which the
    // lower bound of 1 used by the callers refuses; a number too big for long comes back as the
    // largest long and fails on hi.
    if (!end || *end || v < lo || v > hi) return false;
    out = static_cast<int>(v);
    return true;
}

bool ParseList(const std::string& s, std::vector<double>& out) {
    out.clear();
    std::stringstream ss(s);
    std::string item;
    while (std::getline(ss, item, ',')) {
        char* end = nullptr;
        double v = std::strtod(item.c_str(), &end);
        // One empty item, trailing text or a value outside 0 to 30 refuses the whole list, as
        // 0.3,,1 does; the items read before it stay in out.
        if (item.empty() || *end || v < 0 || v > 30) return false;
        out.push_back(v);
    }
    return !out.empty();
}

// Plays the script in a new process of this program, which starts as fresh as `sparkwell sim`.
bool FreshReplayWins(const std::string& file, const std::string& taps, bool allStars, int stars, double limit,
                     std::string& why) {
    std::error_code ec;
    // The link names the running program on Linux, so the new process runs the same program
    // whatever the command line called it.
    std::string self = std::filesystem::read_symlink("/proc/self/exe", ec).string();
    // Paths go between single quotes in the shell command below, so a quote inside one would end
    // the string early.
    if (ec || self.find('\'') != std::string::npos) {
        why = "cannot start a fresh copy of the solver";
        return false;
    }
    std::string cmd = "'" + self + "' '" + file + "' --replay '" + taps + "' --limit " +
                      std::to_string(static_cast<int>(limit)) + " 2>/dev/null";
    if (file.find('\'') != std::string::npos) {
        why = "the file name has a quote";
        return false;
    }
    std::string out;
    if (FILE* p = ::popen(cmd.c_str(), "r")) {
        char buf[512];
        while (std::fgets(buf, sizeof buf, p)) out += buf;
        ::pclose(p);
    }
    // With false as the last argument a parse error yields a discarded value instead of an
    // exception; empty output from a copy that failed takes that way too and is refused by
    // is_object.
    auto parsed = nlohmann::json::parse(out, nullptr, false);
    if (!parsed.is_object() || !parsed.value("won", false)) {
        why = "a fresh replay does not win";
        return false;
    }
    if (allStars && parsed.value("stars", 0) < stars) {
        why = "a fresh replay misses stars";
        return false;
    }
    return true;
}

// Plays one script in this process and prints the outcome as JSON. The exit code 0 says only that
// the script was played; whether it won is in the JSON.
int Replay(const Sparkwell::Game::GameLevelData& level, const std::string& taps, const std::string& trace,
           double limit) {
    app::LevelSession::Options start;
    start.gameFlow = true;  // as `sparkwell sim` starts a level
    app::LevelSession session(start);
    std::string error;
    if (!session.LoadData(level, "Replay", error) || !session.SetTaps(taps, error)) return Usage(error);
    std::ofstream path;
    if (!trace.empty()) {
        path.open(trace, std::ios::binary | std::ios::trunc);
        if (!path) return Usage("cannot write " + trace);
        path << "seconds,x,y,lit\n";
    }
    app::LevelSession::Outcome o = session.Snapshot();
    while (o.seconds < limit && !o.won && !o.failed) {
        session.Step(1);
        o = session.Snapshot();
        if (path.is_open()) path << o.seconds << ',' << o.playerX << ',' << o.playerY << ',' << o.lit << '\n';
    }
    std::printf("%s\n", o.ToJson().c_str());
    return 0;
}

// A script given on the command line: the taps themselves, or @FILE holding them.
bool ReadScript(const std::string& arg, std::vector<solver::Tap>& taps, std::string& error) {
    std::string text = arg;
    if (!arg.empty() && arg[0] == '@') {
        std::ifstream in(arg.substr(1), std::ios::binary);
        if (!in) {
            error = "cannot read " + arg.substr(1);
            return false;
        }
        std::stringstream ss;
        ss << in.rdbuf();
        text = ss.str();
    }
    // Blanks go first, so a script file may end in a newline or spread its taps over lines.
    text.erase(std::remove_if(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); }),
               text.end());
    if (text.empty()) {
        error = "an empty script";
        return false;
    }
    return solver::ParseTaps(text, taps, error);
}

bool WriteScript(const std::string& file, const std::vector<solver::Tap>& taps) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << solver::FormatTaps(taps) << "\n";
    if (!out) std::fprintf(stderr, "solver: cannot write %s\n", file.c_str());
    return static_cast<bool>(out);
}

// Hundredths are what the reports show: 2.3456 becomes 2.35. NAN and infinity pass through
// unchanged.
double Rounded(double v) { return std::isfinite(v) ? std::round(v * 100) / 100 : v; }

nlohmann::json ProofJson(const solver::Proof& p) {
    nlohmann::json j;
    j["taps"] = solver::FormatTaps(p.taps);
    j["won"] = p.wins;
    j["fair"] = p.fair;
    if (!p.why.empty()) j["problem"] = p.why;
    nlohmann::json windows = nlohmann::json::array();
    // A tap that was not measured gets null, so entry k still belongs to tap k.
    for (const solver::Tap& t : p.taps)
        windows.push_back(t.measured() ? nlohmann::json(Rounded(t.window())) : nlohmann::json());
    j["windows"] = windows;
    j["narrowestWindow"] =
        std::isfinite(p.narrowest) ? nlohmann::json(Rounded(p.narrowest)) : nlohmann::json();
    // The first tap, which starts the play, is not counted: 6 taps make 5 decisions, none make 0.
    j["decisions"] = p.taps.empty() ? 0 : static_cast<int>(p.taps.size()) - 1;
    j["jitter"] = {{"wins", p.jitter.wins}, {"tries", p.jitter.tries}};
    j["seconds"] = Rounded(p.seconds);
    j["stars"] = p.stars;
    return j;
}

// What FindRoute brings back. When found is false, proof may still hold a refused route, which is
// what the failure reports print; problem and simulations come from the search.
struct Search {
    solver::Proof proof;
    bool found = false;
    std::string problem;
    int simulations = 0;
};

// A route through the beam search, each win offered to the fairness proof until one passes.
Search FindRoute(const Sparkwell::Game::GameLevelData& level, const std::string& file,
                 solver::SolverOptions options, bool fair) {
    Search out;
    solver::Playback playback(level, options.jobs, options.limit);
    solver::FairRoute route(playback, options.allStars);
    solver::BeamSolver search(level, options);
    // The search calls this for a script that wins; false with a reason refuses it, true accepts
    // it. Prove runs with centring on, so p.taps can differ from taps and are written back on
    // success.
    solver::Solution sol = search.Solve([&](std::vector<solver::Tap>& taps, std::string& why) {
        solver::Proof p = route.Prove(taps, true);
        if (!p.wins || (fair && !p.fair)) {
            why = p.why;
            if (!out.proof.wins) out.proof = p;  // the fastest refused, to show what fails
            return false;
        }
        // FormatTaps rounds to hundredths of a second, so the fresh process tests the script as it
        // will be printed. The search's own check runs only if that passes.
        std::string script = solver::FormatTaps(p.taps);
        if (!FreshReplayWins(file, script, options.allStars, playback.stars(), options.limit, why) ||
            !search.Replays(p.taps, why))
            return false;
        out.proof = p;
        taps = p.taps;
        return true;
    });
    out.found = sol.found;
    out.problem = sol.problem;
    out.simulations = sol.simulations;
    return out;
}

// Plays taps in this process and tells whether they win; a level that does not load counts as not
// won. With path, the starting point is stored first and one point follows per step, so path[k] is
// the position after k steps. Route relies on that to find where a tap happened.
bool WinsWith(const Sparkwell::Game::GameLevelData& level, const std::vector<solver::Tap>& taps, double limit,
              std::vector<std::pair<float, float>>* path = nullptr) {
    app::LevelSession::Options start;
    start.gameFlow = true;
    app::LevelSession session(start);
    std::string error;
    if (!session.LoadData(level, "Route", error)) return false;
    for (const solver::Tap& t : taps) session.AddTap(t.side, t.t);
    app::LevelSession::Outcome o = session.Snapshot();
    if (path) path->push_back({o.playerX, o.playerY});
    while (o.seconds < limit && !o.won && !o.failed) {
        session.Step(1);
        o = session.Snapshot();
        if (path) path->push_back({o.playerX, o.playerY});
    }
    return o.won;
}

// Prints the path of a script and, for each tap, how far it alone can move with the whole script
// still winning. Unlike WindowMeter it asks about the win, not about the next landing, and it
// plays every trial from the start, one after the other.
int Route(const Sparkwell::Game::GameLevelData& level, const std::string& script, double limit) {
    std::vector<std::pair<char, double>> parsed;
    std::string error = engine::ScriptedInput::ParseTaps(script, parsed);
    if (!error.empty()) return Usage("--route: " + error);
    std::vector<solver::Tap> taps;
    for (auto& [side, t] : parsed) taps.push_back({side, t});
    std::vector<std::pair<float, float>> path;
    const bool won = WinsWith(level, taps, limit, &path);
    nlohmann::ordered_json out;
    out["won"] = won;
    out["path"] = nlohmann::ordered_json::array();
    for (auto& [x, y] : path) out["path"].push_back({x, y});
    out["taps"] = nlohmann::ordered_json::array();
    for (size_t i = 0; i < taps.size(); ++i) {
        const double t = taps[i].t;
        // Bisect each side of the tap between its neighbours, assuming the winning times are one span.
        auto edge = [&](double far) {
            // In the loop good wins and bad loses throughout, so the time that comes back has
            // itself been played to a win.
            double good = t, bad = far;
            if (!won) return t;
            std::vector<solver::Tap> trial = taps;
            trial[i].t = far;
            if (WinsWith(level, trial, limit)) return far;
            // Six halvings narrow 0.5 s to 0.5 / 64, about 0.008 s, which is less than one 1/60 s
            // frame.
            for (int k = 0; k < 6; ++k) {
                double mid = (good + bad) / 2;
                trial[i].t = mid;
                (WinsWith(level, trial, limit) ? good : bad) = mid;
            }
            return good;
        };
        // At most 0.5 s each way and 0.02 s short of the neighbour: for taps at 1.0 and 1.3 the
        // second is tried from 1.02, not from 0.8.
        const double lo = i == 0 ? std::max(0.02, t - 0.5) : std::max(taps[i - 1].t + 0.02, t - 0.5);
        const double hi = i + 1 < taps.size() ? std::min(taps[i + 1].t - 0.02, t + 0.5) : t + 0.5;
        // Nearest 1/60 s frame: 0.51 s gives 30.6 + 0.5, cut to 31. A tap after the end takes the
        // last point. With an empty path, size() - 1 wraps round to a huge value, and the empty()
        // tests below keep the index from being used.
        size_t frame = std::min(path.size() - 1, static_cast<size_t>(t * 60 + 0.5));
        nlohmann::ordered_json j;
        j["side"] = std::string(1, taps[i].side);
        j["t"] = t;
        j["earliest"] = lo < t ? edge(lo) : t;
        j["latest"] = hi > t ? edge(hi) : t;
        j["x"] = path.empty() ? 0.0f : path[frame].first;
        j["y"] = path.empty() ? 0.0f : path[frame].second;
        out["taps"].push_back(j);
    }
    std::printf("%s\n", out.dump().c_str());
    return 0;
}

}  // namespace

// Reads the options, then the level, then the scripts, so a bad option, level or SCRIPT argument
// returns before the environment is set up. After that one mode runs: route, replay, measure,
// report or, with none of them asked for, the search.
int main(int argc, char** argv) {
    auto started = std::chrono::steady_clock::now();
    solver::SolverOptions options;
    // hardware_concurrency may return 0 when it cannot tell, which gives 1 job; 2 cores give 2 and
    // 16 give 5.
    unsigned cores = std::thread::hardware_concurrency();
    // Other work shares the machine: a handful of processes unless told otherwise.
    options.jobs = cores > 1 ? static_cast<int>(std::min(cores, 5u)) : 1;
    std::string file, outFile, starsOutFile, replay, trace, measure, script, starsScript, route;
    bool replaying = false, measuring = false, reporting = false, centre = false, json = false, fair = true;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Moves i onto the argument, so the loop does not read it as an option of its own; nullptr
        // when the command line ends here.
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        auto text = [&](std::string& into) {
            const char* v = value();
            if (v) into = v;
            return v != nullptr;
        };
        if (a == "--stars") {
            options.allStars = true;
        } else if (a == "-v" || a == "--verbose") {
            options.verbose = true;
        } else if (a == "--threads") {
            options.threads = true;
        } else if (a == "--any") {
            fair = false;
        } else if (a == "--json") {
            json = true;
        } else if (a == "--centre") {
            centre = true;
        } else if (a == "--report") {
            reporting = true;
        } else if (a == "--beam" || a == "--jumps" || a == "--jobs") {
            const char* v = value();
            int n = 0;
            if (!v || !ParseInt(v, 1, 1000, n)) return Usage(a + " needs a number from 1 to 1000");
            (a == "--beam" ? options.beam : a == "--jumps" ? options.maxJumps : options.jobs) = n;
        } else if (a == "--tolerance" || a == "--min-wait") {
            const char* v = value();
            std::vector<double> one;
            // The list reader serves for a single number as well: 0.1 passes, 0.1,0.2 fails on the
            // size, and 1.5 on the upper end of 1.
            if (!v || !ParseList(v, one) || one.size() != 1 || one[0] > 1)
                return Usage(a + " needs seconds from 0 to 1");
            (a == "--tolerance" ? options.tolerance : options.minWait) = one[0];
        } else if (a == "--waits") {
            const char* v = value();
            if (!v || !ParseList(v, options.waits)) return Usage("--waits needs seconds like 0.3,0.6,1");
        } else if (a == "--air") {
            const char* v = value();
            if (!v || !ParseList(v, options.airTaps)) return Usage("--air needs seconds like 0.4,0.5");
        } else if (a == "--limit") {
            const char* v = value();
            int n = 0;
            if (!v || !ParseInt(v, 1, 600, n)) return Usage("--limit needs whole seconds from 1 to 600");
            options.limit = n;
        } else if (a == "--replay") {
            if (!text(replay)) return Usage("--replay needs a tap script");
            replaying = true;
        } else if (a == "--route") {
            if (!text(route)) return Usage("--route needs a tap script");
        } else if (a == "--measure") {
            if (!text(measure)) return Usage("--measure needs a script");
            measuring = true;
        } else if (a == "--script") {
            if (!text(script)) return Usage("--script needs a script");
        } else if (a == "--stars-script") {
            if (!text(starsScript)) return Usage("--stars-script needs a script");
        } else if (a == "--trace") {
            if (!text(trace)) return Usage("--trace needs a file name");
        } else if (a == "--out") {
            if (!text(outFile)) return Usage("--out needs a file name");
        } else if (a == "--stars-out") {
            if (!text(starsOutFile)) return Usage("--stars-out needs a file name");
        } else if (!a.empty() && a[0] == '-') {
            return Usage("unknown option " + a);
        } else if (file.empty()) {
            file = a;
        } else {
            return Usage("one level file at a time");
        }
    }
    if (file.empty()) return Usage("no level file given");
    if (replaying + measuring + reporting > 1) return Usage("--replay, --measure and --report go alone");

    std::ifstream in(file, std::ios::binary);
    if (!in) return Usage("cannot read " + file);
    std::stringstream content;
    content << in.rdbuf();
    auto parsed = Sparkwell::Game::GameLevelData::TryParse(content.str());
    if (!parsed) return Usage(file + ": " + parsed.error);
    const Sparkwell::Game::GameLevelData& level = *parsed.data;
    const int stars = static_cast<int>(level.starData.size());

    std::vector<solver::Tap> given, givenStars;
    std::string error;
    if (measuring && !ReadScript(measure, given, error)) return Usage("--measure: " + error);
    // --script fills the same list as --measure and, read later, replaces it when both are given.
    if (!script.empty() && !ReadScript(script, given, error)) return Usage("--script: " + error);
    if (!starsScript.empty() && !ReadScript(starsScript, givenStars, error))
        return Usage("--stars-script: " + error);

    // Fresh saves in a scratch directory; children share it but never write to it.
    app::CommandLine env;
    // The process id in the name keeps runs going on at the same time, such as fresh replays,
    // apart.
    auto scratch =
        std::filesystem::temp_directory_path() / ("sparkwell-solver-" + std::to_string(::getpid()));
    env.dataDir = scratch.string();
    engine::Log::SetStderr(false);
    if (!app::SetUpEnvironment(env, false)) return 2;
    // Removes the scratch directory on every return from here on. Forked children leave through
    // _exit, which runs no destructors, so none of them deletes the directory under its parent.
    // The error_code form keeps a failed removal from throwing.
    struct Cleanup {
        std::filesystem::path dir;
        ~Cleanup() {
            std::error_code ec;
            std::filesystem::remove_all(dir, ec);
        }
    } cleanup{scratch};
    auto runSeconds = [&] {
        return Rounded(std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
    };

    // These two play in this process from start to end and fork nothing, so they return before
    // Playback is set up.
    if (!route.empty()) return Route(level, route, options.limit);
    if (replaying) return Replay(level, replay, trace, options.limit);

    solver::Playback playback(level, options.jobs, options.limit);
    // Has to come before the first fork: content a child makes for itself is lost when it exits
    // and would be made again by the next.
    playback.Warm();

    if (measuring) {
        solver::Proof p = solver::FairRoute(playback, options.allStars).Prove(given, centre);
        nlohmann::json j = ProofJson(p);
        j["runSeconds"] = runSeconds();
        std::printf("%s\n", j.dump().c_str());
        // A script that wins is written even if it is not fair; the exit code then still tells the
        // two apart, 0 for fair and 1 for not.
        if (!outFile.empty() && p.wins && !WriteScript(outFile, p.taps)) return 2;
        return p.fair ? 0 : 1;
    }

    if (reporting) {
        // The fastest fair route, and the one through every star.
        auto route = [&](std::vector<solver::Tap>& taps, bool allStars) {
            Search s;
            solver::SolverOptions o = options;
            o.allStars = allStars;
            // A given script is proved as it stands, without centring, and counts as found once it
            // wins; its fairness is judged apart. A searched one has to be fair to be found.
            if (!taps.empty()) {
                solver::Playback p(level, o.jobs, o.limit);
                s.proof = solver::FairRoute(p, allStars).Prove(taps, false);
                s.found = s.proof.wins;
                if (!s.found) s.problem = s.proof.why;
            } else {
                s = FindRoute(level, file, o, true);
            }
            return s;
        };
        Search fastest = route(given, false);
        nlohmann::json j;
        j["level"] = file;
        j["starsInLevel"] = stars;
        j["route"] = ProofJson(fastest.proof);
        if (!fastest.found) j["route"]["problem"] = fastest.problem;
        bool fairLevel = fastest.found && fastest.proof.fair;
        double narrowest = fastest.proof.narrowest;
        // A level without stars has no second route, and the fastest alone decides whether it is
        // fair.
        if (stars > 0) {
            Search all = route(givenStars, true);
            j["allStars"] = ProofJson(all.proof);
            if (!all.found) j["allStars"]["problem"] = all.problem;
            fairLevel = fairLevel && all.found && all.proof.fair;
            // The negated test is true for NAN as well, so the all-stars figure also stands in
            // when the fastest route has none.
            if (std::isfinite(all.proof.narrowest) && !(narrowest <= all.proof.narrowest))
                narrowest = all.proof.narrowest;
            // The extra cost makes sense only between two found routes: 9 taps against 6 give 3.
            if (fastest.found && all.found)
                j["allStarsExtra"] = {{"seconds", Rounded(all.proof.seconds - fastest.proof.seconds)},
                                      {"taps", static_cast<int>(all.proof.taps.size()) -
                                                   static_cast<int>(fastest.proof.taps.size())}};
            // Only a route found by the search is written, not one that was given.
            if (all.found && !starsOutFile.empty() && givenStars.empty())
                WriteScript(starsOutFile, all.proof.taps);
        }
        if (fastest.found && !outFile.empty() && given.empty()) WriteScript(outFile, fastest.proof.taps);
        solver::RandomTapper::Result r = solver::RandomTapper{}.Run(playback);
        j["randomTapper"] = {{"wins", r.wins}, {"tries", r.tries}, {"rate", r.rate()}};
        j["decisions"] = j["route"]["decisions"];
        j["narrowestWindow"] =
            std::isfinite(narrowest) ? nlohmann::json(Rounded(narrowest)) : nlohmann::json();
        j["length"] = j["route"]["seconds"];
        j["starsOnFastest"] = fastest.proof.stars;
        j["fair"] = fairLevel;
        j["runSeconds"] = runSeconds();
        std::printf("%s\n", j.dump().c_str());
        return fairLevel ? 0 : 1;
    }

    Search s = FindRoute(level, file, options, fair);
    if (!s.found) {
        std::fprintf(stderr, "%s: no %sscript found (%s) after %d simulations\n", file.c_str(),
                     fair ? "fair " : "", s.problem.c_str(), s.simulations);
        // The JSON shows the refused proof if the search kept one, with the search's own reason in
        // place of the proof's.
        if (json) {
            nlohmann::json j = ProofJson(s.proof);
            j["problem"] = s.problem;
            j["runSeconds"] = runSeconds();
            std::printf("%s\n", j.dump().c_str());
        }
        return 1;
    }
    const solver::Proof& p = s.proof;
    // Only the script or the JSON goes to stdout; the summary below goes to stderr, so the output
    // can be piped on.
    if (json) {
        nlohmann::json j = ProofJson(p);
        j["simulations"] = s.simulations;
        j["runSeconds"] = runSeconds();
        std::printf("%s\n", j.dump().c_str());
    } else {
        std::printf("%s\n", solver::FormatTaps(p.taps).c_str());
    }
    std::fprintf(stderr,
                 "%s: won at %.2f s with %zu taps, %d stars, narrowest window %.2f s, jitter %d/%d, %d "
                 "simulations, %.1f s\n",
                 file.c_str(), p.seconds, p.taps.size(), p.stars, p.narrowest, p.jitter.wins, p.jitter.tries,
                 s.simulations, runSeconds());
    // The result has been printed by now, yet a file that cannot be written still turns the exit
    // code to 2.
    if (!outFile.empty() && !WriteScript(outFile, p.taps)) return 2;
    return 0;
}
