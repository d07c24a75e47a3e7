// solver: finds a winning tap script for a level document.
//   solver LEVEL.json [--stars] [--beam N] [--jumps N] [--jobs N] [--waits a,b,..] [--out FILE] [-v]
//   solver LEVEL.json --replay TAPS [--trace FILE.csv]
//   solver LEVEL.json --route TAPS
// Prints the script on stdout and a summary on stderr; exit 0 found, 1 not found, 2 bad input.
// --replay plays a script instead and prints its outcome; --trace writes the player's path.
// --route prints, as JSON, the script's path (one point a frame) and each tap's decision window:
// the earliest and latest time it can come, the others kept, for the script still to win.
#include <unistd.h>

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

namespace {

int Usage(const std::string& problem) {
    std::fprintf(stderr,
                 "solver: %s\nusage: solver LEVEL.json [--stars] [--beam N] [--jumps N] [--jobs N] "
                 "[--waits S,S,...] [--air S,S,...] [--limit S] [--out FILE] [-v]\n"
                 "       solver LEVEL.json --replay TAPS [--trace FILE.csv] [--limit S]\n",
                 problem.c_str());
    return 2;
}

bool ParseInt(const char* s, int lo, int hi, int& out) {
    char* end = nullptr;
    long v = std::strtol(s, &end, 10);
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
        if (item.empty() || *end || v < 0 || v > 30) return false;
        out.push_back(v);
    }
    return !out.empty();
}

// Plays the script in a new process of this program, which starts as fresh as `sparkwell sim`.
bool FreshReplayWins(const std::string& file, const std::string& taps, bool allStars, int stars, double limit,
                     std::string& why) {
    std::error_code ec;
    std::string self = std::filesystem::read_symlink("/proc/self/exe", ec).string();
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
            double good = t, bad = far;
            if (!won) return t;
            std::vector<solver::Tap> trial = taps;
            trial[i].t = far;
            if (WinsWith(level, trial, limit)) return far;
            for (int k = 0; k < 6; ++k) {
                double mid = (good + bad) / 2;
                trial[i].t = mid;
                (WinsWith(level, trial, limit) ? good : bad) = mid;
            }
            return good;
        };
        const double lo = i == 0 ? std::max(0.02, t - 0.5) : std::max(taps[i - 1].t + 0.02, t - 0.5);
        const double hi = i + 1 < taps.size() ? std::min(taps[i + 1].t - 0.02, t + 0.5) : t + 0.5;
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

int main(int argc, char** argv) {
    solver::SolverOptions options;
    unsigned cores = std::thread::hardware_concurrency();
    options.jobs = cores > 1 ? static_cast<int>(cores) : 1;
    std::string file, outFile, replay, trace, route;
    bool replaying = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](const char* what) -> const char* {
            if (i + 1 >= argc) return nullptr;
            (void)what;
            return argv[++i];
        };
        if (a == "--stars") {
            options.allStars = true;
        } else if (a == "-v" || a == "--verbose") {
            options.verbose = true;
        } else if (a == "--beam" || a == "--jumps" || a == "--jobs") {
            const char* v = value(a.c_str());
            int n = 0;
            if (!v || !ParseInt(v, 1, 1000, n)) return Usage(a + " needs a number from 1 to 1000");
            (a == "--beam" ? options.beam : a == "--jumps" ? options.maxJumps : options.jobs) = n;
        } else if (a == "--waits") {
            const char* v = value("--waits");
            if (!v || !ParseList(v, options.waits)) return Usage("--waits needs seconds like 0.05,0.5,1");
        } else if (a == "--air") {
            const char* v = value("--air");
            if (!v || !ParseList(v, options.airTaps)) return Usage("--air needs seconds like 0.15,0.3");
        } else if (a == "--limit") {
            const char* v = value("--limit");
            int n = 0;
            if (!v || !ParseInt(v, 1, 600, n)) return Usage("--limit needs whole seconds from 1 to 600");
            options.limit = n;
        } else if (a == "--replay") {
            const char* v = value("--replay");
            if (!v) return Usage("--replay needs a tap script");
            replay = v;
            replaying = true;
        } else if (a == "--route") {
            const char* v = value("--route");
            if (!v) return Usage("--route needs a tap script");
            route = v;
        } else if (a == "--trace") {
            const char* v = value("--trace");
            if (!v) return Usage("--trace needs a file name");
            trace = v;
        } else if (a == "--out") {
            const char* v = value("--out");
            if (!v) return Usage("--out needs a file name");
            outFile = v;
        } else if (!a.empty() && a[0] == '-') {
            return Usage("unknown option " + a);
        } else if (file.empty()) {
            file = a;
        } else {
            return Usage("one level file at a time");
        }
    }
    if (file.empty()) return Usage("no level file given");

    std::ifstream in(file, std::ios::binary);
    if (!in) return Usage("cannot read " + file);
    std::stringstream text;
    text << in.rdbuf();
    auto parsed = Sparkwell::Game::GameLevelData::TryParse(text.str());
    if (!parsed) return Usage(file + ": " + parsed.error);

    // Fresh saves in a scratch directory; children share it but never write to it.
    app::CommandLine env;
    auto scratch =
        std::filesystem::temp_directory_path() / ("sparkwell-solver-" + std::to_string(::getpid()));
    env.dataDir = scratch.string();
    engine::Log::SetStderr(false);
    if (!app::SetUpEnvironment(env, false)) return 2;

    if (!route.empty()) {
        int code = Route(*parsed.data, route, options.limit);
        std::error_code ec;
        std::filesystem::remove_all(scratch, ec);
        return code;
    }
    if (replaying) {
        int code = Replay(*parsed.data, replay, trace, options.limit);
        std::error_code ec;
        std::filesystem::remove_all(scratch, ec);
        return code;
    }

    solver::BeamSolver search(*parsed.data, options);
    solver::Solution sol = search.Solve();
    int code = 0;
    if (!sol.found) {
        std::fprintf(stderr, "%s: no winning script found (%s) after %d simulations\n", file.c_str(),
                     sol.problem.c_str(), sol.simulations);
        code = 1;
    } else {
        std::string why;
        std::string script = solver::FormatTaps(sol.taps);
        if (!FreshReplayWins(file, script, options.allStars, static_cast<int>(parsed.data->starData.size()),
                             options.limit, why) ||
            !search.Replays(sol.taps, why)) {
            std::fprintf(stderr, "%s: found %s but %s\n", file.c_str(), script.c_str(), why.c_str());
            code = 1;
        } else {
            std::printf("%s\n", script.c_str());
            std::fprintf(stderr, "%s: won at %.2f s with %zu taps, %d stars, %d simulations\n", file.c_str(),
                         sol.end.seconds, sol.taps.size(), sol.end.stars, sol.simulations);
            if (!outFile.empty()) {
                std::ofstream out(outFile, std::ios::binary | std::ios::trunc);
                out << script << "\n";
                if (!out) {
                    std::fprintf(stderr, "solver: cannot write %s\n", outFile.c_str());
                    code = 2;
                }
            }
        }
    }
    std::error_code ec;
    std::filesystem::remove_all(scratch, ec);
    return code;
}
