// curve: plays a level along a planned route and writes the tap script a person would tap.
//   curve route LEVEL.json ROUTE [--wait S]
// ROUTE is the list of jumps after the entrance, "R,L+0.33,R~1.00": a side, with "+S" a second tap
// S seconds into the flight, and with "~W" its own wait. Each jump is tapped W (--wait, default
// 0.6) seconds after the player comes to sit on a block or clings to a wall; a ride on a spinning
// block is planned with its own wait, since where the jump leaves from depends on it. Prints one
// JSON line: won, stars, seconds and the taps; exit 0 when the route wins, 1 when it does not, 2
// for bad input.
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <sstream>
#include <string>

#include "app/CommandLine.h"
#include "app/Commands.h"
#include "app/LevelSession.h"
#include "engine/core/Log.h"
#include "game/Game/GameLevel.h"
#include "game/Game/GameLevelData.h"
#include "game/Game/PlayerController.h"

namespace {

int Usage(const std::string& problem) {
    std::fprintf(stderr, "curve: %s\nusage: curve route LEVEL.json ROUTE [--wait S]\n", problem.c_str());
    return 2;
}

struct Jump {
    char side;
    double airTap;    // 0: none
    double wait = 0;  // 0: the default wait
};

bool ParseRoute(const std::string& text, std::deque<Jump>& out) {
    std::stringstream ss(text);
    std::string item;
    while (std::getline(ss, item, ',')) {
        if (item.empty() || (item[0] != 'L' && item[0] != 'R')) return false;
        Jump j{item[0], 0};
        const char* rest = item.c_str() + 1;
        char* end = nullptr;
        if (*rest == '~') {
            j.wait = std::strtod(rest + 1, &end);
            if (end == rest + 1 || j.wait < 0.05 || j.wait > 10) return false;
            rest = end;
        }
        if (*rest) {
            if (*rest != '+') return false;
            j.airTap = std::strtod(rest + 1, &end);
            if (*end || j.airTap <= 0 || j.airTap > 2) return false;
        }
        out.push_back(j);
    }
    return !out.empty();
}

// Tap times are written with two decimals: play them as they will be read back.
double Round(double t) { return std::round(t * 100) / 100; }

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4 || std::string(argv[1]) != "route") return Usage("expected: route LEVEL.json ROUTE");
    std::string file = argv[2];
    std::deque<Jump> route;
    if (!ParseRoute(argv[3], route)) return Usage("a route is like R,L+0.33,R~1.00");
    double wait = 0.6;
    for (int i = 4; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--wait" && i + 1 < argc) {
            wait = std::atof(argv[++i]);
            if (wait < 0.05 || wait > 10) return Usage("--wait needs seconds from 0.05 to 10");
        } else {
            return Usage("unknown argument " + a);
        }
    }
    auto parsed = Sparkwell::Game::GameLevelData::ReadFile(file);
    if (!parsed) return Usage(parsed.error);

    app::CommandLine env;
    auto scratch = std::filesystem::temp_directory_path() / ("sparkwell-curve-" + std::to_string(::getpid()));
    env.dataDir = scratch.string();
    engine::Log::SetStderr(false);
    if (!app::SetUpEnvironment(env, false)) return 2;

    int code = 1;
    {
        app::LevelSession::Options start;
        start.gameFlow = true;  // as `sparkwell sim` starts a level
        app::LevelSession session(start);
        std::string error;
        if (!session.LoadData(*parsed.data, "Route", error)) return Usage(error);
        std::string taps;
        auto tap = [&](char side, double t) {
            t = Round(t);
            session.AddTap(side, t);
            char buf[32];
            std::snprintf(buf, sizeof buf, "%s%c@%.2f", taps.empty() ? "" : ",", side, t);
            taps += buf;
        };
        tap('R', 0.51);
        bool wasRiding = false;
        app::LevelSession::Outcome o = session.Snapshot();
        while (o.seconds < 60 && !o.won && !o.failed) {
            session.Step(1);
            o = session.Snapshot();
            auto* level = session.level();
            auto* player = level ? level->player.get() : nullptr;
            // Clinging to a wall is sitting too: the next jump leaves from there.
            bool riding = player && (player->parentBlock() ||
                                     (player->lastWallTouched() && player->transform()->parent() != nullptr));
            if (riding && !wasRiding && !route.empty()) {
                Jump j = route.front();
                route.pop_front();
                double at = Round(o.seconds + (j.wait > 0 ? j.wait : wait));
                tap(j.side, at);
                if (j.airTap > 0) tap(j.side, at + j.airTap);
            }
            wasRiding = riding;
        }
        std::printf("{\"won\": %s, \"stars\": %d, \"seconds\": %.2f, \"left\": %zu, \"taps\": \"%s\"}\n",
                    o.won ? "true" : "false", o.stars, o.seconds, route.size(), taps.c_str());
        code = o.won ? 0 : 1;
    }
    std::error_code ec;
    std::filesystem::remove_all(scratch, ec);
    return code;
}
