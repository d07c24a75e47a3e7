// soak: plays levels headless for a long time with random taps and restarts through the game
// manager, each level in a child process, and reports at intervals what a long session accumulates:
// crashes, memory, pool sizes, scene objects.
//
//   soak [--levels all|N,M,...] [--seconds S | --simulated S] [--report S] [--seed N]
//
// --seconds is the wall time given to each level (default 60); --simulated gives each level S seconds
// of game time instead (the clock the level runs on, about 100 times the wall time here). --report is
// the wall seconds between report lines (default 10). A child that dies is reported as a crash with
// its level and seed, and a new child goes on with the rest of the level's time. The levels are played
// from a copy of the resources taken at the start, so files rewritten during a long soak (a checkout)
// are neither read half-written nor change the level under test. Output: one JSON object a line; exit
// 1 when any child crashed.
#include <malloc.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "app/LevelSession.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/Data/GameManager.h"
#include "game/Data/ObjectPool.h"
#include "game/Game/GameLevelManager.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Options {
    std::vector<int> levels;
    double seconds = 60, report = 10;
    double simulated = 0;  // game seconds per level; 0: --seconds of wall time
    unsigned seed = 1;
};

// VmRSS and VmHWM of this process, in MiB.
std::pair<double, double> Memory() {
    std::ifstream in("/proc/self/status");
    std::string line;
    double rss = 0, peak = 0;
    while (std::getline(in, line)) {
        if (line.rfind("VmRSS:", 0) == 0) rss = std::atof(line.c_str() + 6) / 1024;
        if (line.rfind("VmHWM:", 0) == 0) peak = std::atof(line.c_str() + 6) / 1024;
    }
    return {rss, peak};
}

template <class Pool>
nlohmann::ordered_json PoolSizes(const Pool& pool) {
    if (!pool) return nullptr;
    return {{"used", pool->usedObjects.size()}, {"unused", pool->unusedObjects.size()}};
}

// One child's share of a level: plays until `until` or until `*simulatedLeft` game seconds have passed
// (kept up to date in memory shared with the parent, so a child after a crash plays only the rest),
// printing report lines. Exit 0 when its time ran out.
int PlayLevel(int level, unsigned seed, Clock::time_point until, double* simulatedLeft, double reportEvery) {
    engine::Log::SetStderr(false);
    app::LevelSession::Options o;
    o.gameFlow = true;
    app::LevelSession session(o);
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> gap(0.15, 1.6), playFor(4, 45);
    std::string error;
    if (!session.LoadLevel(level, error)) {
        std::printf("{\"level\":%d,\"error\":%s}\n", level, nlohmann::json(error).dump().c_str());
        return 3;
    }
    int plays = 1, wins = 0, fails = 0;
    uint64_t frames = 0;
    const Clock::time_point start = Clock::now();
    Clock::time_point nextReport = start;
    const double simulatedStart = engine::Time::realtimeAsDouble(), simulatedBudget = *simulatedLeft;
    double nextTap = gap(rng), restartAt = playFor(rng), endedAt = -1;
    auto rel = [&] { return engine::Time::realtimeAsDouble() - session.startRealtime(); };
    auto report = [&](const char* when) {
        auto [rss, peak] = Memory();
        nlohmann::ordered_json j;
        j["level"] = level;
        j["at"] = when;
        j["wall"] = std::chrono::duration<double>(Clock::now() - start).count();
        j["simulated"] = engine::Time::realtimeAsDouble();
        j["frames"] = frames;
        j["plays"] = plays;
        j["wins"] = wins;
        j["fails"] = fails;
        j["rssMiB"] = rss;
        j["peakRssMiB"] = peak;
        // What the program holds, apart from what the allocator keeps: a rise in RSS with this flat is
        // fragmentation, not growth.
        j["heapInUseMiB"] = static_cast<double>(mallinfo2().uordblks) / (1024.0 * 1024.0);
        engine::Scene* scene = engine::Scene::current();
        j["sceneObjects"] = scene ? scene->objectCount() : 0;
        if (auto* pools = Sparkwell::Data::ObjectPool::Instance()) {
            j["pools"] = {{"litAreas", PoolSizes(pools->litAreas)},
                          {"lightUpFXs", PoolSizes(pools->lightUpFXs)},
                          {"celebrationFXs", PoolSizes(pools->celebrationFXs)},
                          {"tutorialTexts", PoolSizes(pools->tutorialTexts)},
                          {"starPickupFXs", PoolSizes(pools->starPickupFXs)}};
        }
        std::printf("%s\n", j.dump().c_str());
        std::fflush(stdout);
    };
    while (Clock::now() < until) {
        if (simulatedBudget > 0) {
            *simulatedLeft = simulatedBudget - (engine::Time::realtimeAsDouble() - simulatedStart);
            if (*simulatedLeft <= 0) break;
        }
        if (Clock::now() >= nextReport) {
            report("interval");
            nextReport += std::chrono::microseconds(static_cast<long>(reportEvery * 1e6));
        }
        session.Step(1);
        ++frames;
        const double t = rel();
        app::LevelSession::Outcome out = session.Snapshot();
        if ((out.won || out.failed) && endedAt < 0) {
            endedAt = t;
            (out.won ? wins : fails) += 1;
        }
        // A second after the end (the end sequence runs), or at a random moment: start again.
        if ((endedAt >= 0 && t > endedAt + 1.0) || t > restartAt) {
            if (!session.LoadLevel(level, error)) {
                std::printf("{\"level\":%d,\"error\":%s}\n", level, nlohmann::json(error).dump().c_str());
                return 3;
            }
            ++plays;
            endedAt = -1;
            nextTap = gap(rng);
            restartAt = playFor(rng);
            continue;
        }
        if (t >= nextTap) {
            session.AddTap(rng() % 2 ? 'R' : 'L', t);
            nextTap = t + gap(rng);
        }
    }
    report("end");
    return 0;
}

bool ParseArgs(int argc, char** argv, Options& o, std::string& err) {
    std::string levels = "all";
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        const char* v = nullptr;
        if ((a == "--levels" || a == "--seconds" || a == "--simulated" || a == "--report" || a == "--seed") &&
            !(v = value())) {
            err = a + " needs a value";
            return false;
        }
        char* end = nullptr;
        if (a == "--levels") {
            levels = v;
        } else if (a == "--seconds" || a == "--simulated" || a == "--report") {
            double d = std::strtod(v, &end);
            if (*end || !(d > 0) || d > 1e8) {
                err = a + " needs a positive number of seconds";
                return false;
            }
            (a == "--seconds" ? o.seconds : a == "--simulated" ? o.simulated : o.report) = d;
        } else if (a == "--seed") {
            long s = std::strtol(v, &end, 10);
            if (*end || s < 0) {
                err = "--seed needs a non-negative integer";
                return false;
            }
            o.seed = static_cast<unsigned>(s);
        } else {
            err = "unknown option " + a;
            return false;
        }
    }
    const int shipped = Sparkwell::Game::GameLevelManager::LevelCount();
    if (levels == "all") {
        for (int n = 1; n <= shipped; ++n) o.levels.push_back(n);
    } else {
        size_t start = 0;
        while (start <= levels.size()) {
            size_t comma = levels.find(',', start);
            std::string item =
                levels.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
            char* end = nullptr;
            long n = std::strtol(item.c_str(), &end, 10);
            if (item.empty() || *end || n < 1 || n > shipped) {
                err = "--levels: '" + item + "' is not a level from 1 to " + std::to_string(shipped);
                return false;
            }
            o.levels.push_back(static_cast<int>(n));
            if (comma == std::string::npos) break;
            start = comma + 1;
        }
    }
    return true;
}

// A private copy of the resources for the run, removed at the end.
class ResourceSnapshot {
public:
    bool Take(std::string& err) {
        namespace fs = std::filesystem;
        char dir[] = "/tmp/soak-resources-XXXXXX";
        if (!mkdtemp(dir)) {
            err = std::string("cannot make a folder for the resources: ") + std::strerror(errno);
            return false;
        }
        dir_ = dir;
        std::error_code ec;
        fs::copy(engine::Resources::Root(), dir_, fs::copy_options::recursive, ec);
        if (ec) {
            err = "cannot copy the resources from " + engine::Resources::Root() + ": " + ec.message();
            return false;
        }
        engine::Resources::SetRoot(dir_);
        return true;
    }
    ~ResourceSnapshot() {
        std::error_code ec;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
    }

private:
    std::string dir_;
};

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    Options o;
    std::string err;
    ResourceSnapshot resources;
    if (!resources.Take(err)) {
        std::fprintf(stderr, "soak: %s\n", err.c_str());
        return 2;
    }
    if (!ParseArgs(argc, argv, o, err)) {
        std::fprintf(
            stderr,
            "soak: %s\nusage: soak [--levels all|N,M,...] [--seconds S | --simulated S] [--report S] "
            "[--seed N]\n",
            err.c_str());
        return 2;
    }
    // What a child has left of the level's game time, written by the child as it plays.
    auto* simulatedLeft = static_cast<double*>(
        mmap(nullptr, sizeof(double), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
    if (simulatedLeft == MAP_FAILED) {
        std::perror("soak: mmap");
        return 2;
    }
    int crashes = 0;
    unsigned seed = o.seed;
    for (int level : o.levels) {
        const Clock::time_point until =
            o.simulated > 0 ? Clock::time_point::max()
                            : Clock::now() + std::chrono::microseconds(static_cast<long>(o.seconds * 1e6));
        *simulatedLeft = o.simulated;
        while (Clock::now() < until && (o.simulated <= 0 || *simulatedLeft > 0)) {
            std::fflush(stdout);
            const unsigned childSeed = seed++;
            pid_t pid = fork();
            if (pid < 0) {
                std::perror("soak: fork");
                return 2;
            }
            if (pid == 0) {
                const int rc = PlayLevel(level, childSeed, until, simulatedLeft, o.report);
                std::fflush(stdout);  // _exit skips it: the reason a level did not load was lost
                _exit(rc);
            }
            int status = 0;
            waitpid(pid, &status, 0);
            if (WIFEXITED(status) && WEXITSTATUS(status) == 0) break;
            ++crashes;
            std::printf("{\"level\":%d,\"crash\":true,\"seed\":%u,\"%s\":%d}\n", level, childSeed,
                        WIFSIGNALED(status) ? "signal" : "exit",
                        WIFSIGNALED(status) ? WTERMSIG(status) : WEXITSTATUS(status));
            std::fflush(stdout);
            if (WIFEXITED(status) && WEXITSTATUS(status) == 3) break;  // the level does not load
        }
    }
    std::printf("{\"levels\":%zu,\"crashes\":%d}\n", o.levels.size(), crashes);
    return crashes ? 1 : 0;
}
