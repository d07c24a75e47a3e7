// `sparkwell bench`: the game's costs next to the bare libraries under them, in one run, so a run on
// any machine compares like with like. Each row is a figure, its anchor and their ratio.
#include <SDL.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/BareWorld.h"
#include "app/BenchLevel.h"
#include "app/Commands.h"
#include "app/LevelSession.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/GameWindow.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderBackend.h"
#include "game/Game/GameLevelData.h"

extern char** environ;

namespace app {
namespace {
using Clock = std::chrono::steady_clock;

// Fractional milliseconds from a monotonic clock, so an adjustment of the system time during a run
// cannot skew a figure.
double MsSince(Clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

// Sorted samples; quantiles by the nearest rank below.
struct Samples {
    std::vector<double> v;
    void Add(double x) { v.push_back(x); }
    // Sorts in place on each call, so samples may still be added between calls. The index q * (n -
    // 1) is rounded to the nearest: 300 samples at 0.99 give 296.01, so index 296; two samples at
    // 0.5 give the larger one. No samples give 0.
    double Quantile(double q) {
        if (v.empty()) return 0;
        std::sort(v.begin(), v.end());
        return v[std::min(v.size() - 1, static_cast<size_t>(q * (v.size() - 1) + 0.5))];
    }
    double Median() { return Quantile(0.5); }
};

// `runs` timed calls of `fn`, in milliseconds; `between` runs before each call, untimed.
template <class F, class B>
Samples TimeRuns(int runs, F&& fn, B&& between) {
    Samples s;
    for (int i = 0; i < runs; ++i) {
        between();
        // The clock starts only after `between` has returned, which keeps its cost out of the
        // sample.
        auto t0 = Clock::now();
        fn();
        s.Add(MsSince(t0));
    }
    return s;
}
template <class F>
Samples TimeRuns(int runs, F&& fn) {
    return TimeRuns(runs, fn, [] {});
}

// The median, so a few runs slowed by the rest of the machine hardly move the figure.
template <class F>
double MedianMs(int runs, F&& fn) {
    return TimeRuns(runs, fn).Median();
}

// One line of the result. The unit applies to both the value and the anchor value, so the two must
// be in the same unit for their ratio to mean anything.
struct Row {
    Row(std::string name, double value, std::string unit, std::string anchor = {}, double anchorValue = 0,
        std::string note = {})
        : name(std::move(name)),
          value(value),
          unit(std::move(unit)),
          anchor(std::move(anchor)),
          anchorValue(anchorValue),
          note(std::move(note)) {}
    std::string name;
    double value;
    std::string unit;
    std::string anchor;  // empty: a figure with no anchor
    double anchorValue;
    std::string note;
};

// Collects the rows in one of two modes. As text, a row is printed as soon as it is added; as
// JSON, nothing is printed until Finish, so the table writes a single array to stdout.
class Table {
public:
    explicit Table(bool json) : json_(json) {}
    void Add(Row r) {
        // Print comes first because the move below takes the row's strings away.
        if (!json_) Print(r);
        rows_.push_back(std::move(r));
    }
    void Finish() {
        if (!json_) return;
        // The ordered form keeps the keys in the order they are set here, where the plain json
        // type would sort them.
        nlohmann::ordered_json out = nlohmann::ordered_json::array();
        for (const Row& r : rows_) {
            nlohmann::ordered_json j;
            j["name"] = r.name;
            j["value"] = r.value;
            j["unit"] = r.unit;
            if (!r.anchor.empty()) {
                j["anchor"] = r.anchor;
                j["anchorValue"] = r.anchorValue;
                // An anchor that measured nothing gives ratio 0 rather than a division by zero,
                // whose result JSON cannot hold.
                j["ratio"] = r.anchorValue > 0 ? r.value / r.anchorValue : 0.0;
            }
            if (!r.note.empty()) j["note"] = r.note;
            out.push_back(j);
        }
        std::printf("%s\n", out.dump(2).c_str());
    }
    void Heading(const char* text) {
        if (!json_) std::printf("\n%s\n", text);
    }

private:
    static void Print(const Row& r) {
        std::printf("  %-44s %10.4g %-4s", r.name.c_str(), r.value, r.unit.c_str());
        if (!r.anchor.empty())
            std::printf("  %-34s %10.4g %-4s  x%.3g", r.anchor.c_str(), r.anchorValue, r.unit.c_str(),
                        r.anchorValue > 0 ? r.value / r.anchorValue : 0.0);
        if (!r.note.empty()) std::printf("  (%s)", r.note.c_str());
        std::printf("\n");
        // Shows each row when it is measured, even when stdout is a pipe and would otherwise be
        // buffered.
        std::fflush(stdout);
    }
    bool json_;
    std::vector<Row> rows_;
};

// A fresh process of this binary: wall milliseconds from spawn to exit and its peak memory in KiB.
struct ChildRun {
    double ms = 0;
    long peakKiB = 0;
    // The exit code; -1 when the child could not be started or waited for, or was ended by a
    // signal.
    int status = -1;
};
// Spawns the binary with `args`, waits for it and takes its resource usage from the same wait. On
// failure the result keeps its defaults: 0 ms, 0 KiB and status -1.
ChildRun RunSelf(const std::vector<std::string>& args) {
    ChildRun r;
    std::error_code ec;
    // Resolving the link finds the running binary whatever the working directory or argv[0] was.
    std::string self = std::filesystem::read_symlink("/proc/self/exe", ec).string();
    if (ec) return r;
    std::vector<char*> argv;
    argv.push_back(self.data());
    // posix_spawn wants mutable strings. The pointers taken below point into this copy, so it must
    // stay unchanged and alive until the spawn.
    std::vector<std::string> copy = args;
    for (auto& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's stdout and stderr are discarded, or its text would mix with the table or break
    // the JSON.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    auto t0 = Clock::now();
    int rc = posix_spawn(&pid, self.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return r;
    struct rusage usage {};
    int status = 0;
    // wait4 reports the usage of this one child; RUSAGE_CHILDREN would give the largest peak of
    // all the children waited for so far.
    if (wait4(pid, &status, 0, &usage) != pid) return r;
    r.ms = MsSince(t0);
    // Linux reports ru_maxrss in KiB.
    r.peakKiB = usage.ru_maxrss;
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// A level played headless: taps bring the player in and jump now and then, as a player would.
void AddPlayTaps(LevelSession& session) {
    session.AddTap('R', 0.2);
    // Right taps at 1.0, 1.9 and so on to 19.9, then left taps from 20.8 to 59.5.
    for (double t = 1.0; t < 60; t += 0.9) session.AddTap(t < 20 ? 'R' : 'L', t);
}

struct FrameCost {
    double frameMs = 0;  // median headless frame
    double stepMs = 0;   // median bare Box2D step of the same world
    int bodies = 0;
    bool ok = false;
};

// Times the game's frames first and then bare physics steps on a copy of the world those frames
// left behind, so both figures concern the same bodies. `ok` stays false when the level does not
// load.
FrameCost MeasureFrames(const Sparkwell::Game::GameLevelData& level, int frames) {
    FrameCost out;
    LevelSession::Options options;
    options.gameFlow = true;
    LevelSession session(options);
    std::string error;
    if (!session.LoadData(level, "Bench", error)) return out;
    AddPlayTaps(session);
    // Untimed: the level is built in the first of these frames, and the player has time to come
    // in.
    session.Step(60);
    out.frameMs = MedianMs(frames, [&] { session.Step(1); });
    // Must be taken while the session is alive and after its timed frames, since it copies the
    // bodies as they stand now.
    BareWorld bare(engine::PhysicsWorld::Get()->b2world());
    out.bodies = bare.bodyCount();
    // The new world starts without contacts. These untimed steps let Box2D find them, so the
    // samples show a running simulation.
    for (int i = 0; i < 10; ++i) bare.Step();
    out.stepMs = MedianMs(frames, [&] { bare.Step(); });
    out.ok = true;
    return out;
}

// Parse and build of a level document through the game's own level start, then its teardown.
struct LoadCost {
    double loadMs = 0, unloadMs = 0;
    bool ok = false;
};
// With `level`, the build starts from data (a size no document may hold) and the parse is left out.
LoadCost MeasureLoad(const std::string& text, const Sparkwell::Game::GameLevelData* level) {
    LoadCost c;
    LevelSession::Options options;
    options.gameFlow = true;
    // Created before the clock starts, so setting up a session is not part of the load. Held by
    // pointer so that reset() can time the teardown on its own.
    auto session = std::make_unique<LevelSession>(options);
    auto t0 = Clock::now();
    std::string error;
    if (level) {
        c.ok = session->LoadData(*level, "Bench", error);
    } else {
        auto parsed = Sparkwell::Game::GameLevelData::TryParse(text);
        // A failed parse stops here, before its data would be read. The times are still taken, and
        // `ok` tells the caller that the level was refused.
        c.ok = parsed && session->LoadData(*parsed.data, "Bench", error);
    }
    session->Step(1);  // the level is built in the frame after StartLevel
    c.loadMs = MsSince(t0);
    auto t1 = Clock::now();
    session.reset();
    c.unloadMs = MsSince(t1);
    return c;
}

struct RenderCost {
    // Milliseconds per frame. `worst` is filled in by MeasureWindow alone; MeasureRender leaves it
    // at 0.
    double median = 0, p99 = 0, worst = 0;
    bool ok = false;
    std::string error;
};
// Plays level 30 into an offscreen target of the given size and times whole frames, game logic
// included. When the level or the renderer fails, `ok` stays false and `error` holds the reason.
RenderCost MeasureRender(int w, int h, engine::SdlRenderBackend::OffscreenRenderer renderer, int frames) {
    RenderCost c;
    LevelSession::Options options;
    options.gameFlow = true;
    options.screenWidth = w;
    options.screenHeight = h;
    LevelSession session(options);
    if (!session.LoadLevel(30, c.error)) return c;
    AddPlayTaps(session);
    auto backend = engine::SdlRenderBackend::CreateOffscreen(w, h, &c.error, renderer);
    if (!backend) return c;
    engine::RenderSystem::Ensure()->SetBackend(std::move(backend));
    // The build of the level and the first draws fall in these untimed frames, so they count in
    // none of the figures here.
    session.Step(30);
    Samples s = TimeRuns(frames, [&] { session.Step(1); });
    c.median = s.Median();
    c.p99 = s.Quantile(0.99);
    c.ok = true;
    return c;
}

// Level 30 in a real window drawn without a GPU (SDL's software renderer forced), through the engine's
// rasterizer or SDL's own triangles; null when there is no display.
RenderCost MeasureWindow(int w, int h, bool rasterizer, int frames) {
    RenderCost c;
    // SDL reads this hint when a renderer is created, so it has to be set before the window is
    // opened.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    setenv("SPARKWELL_WINDOW_RASTERIZER", rasterizer ? "1" : "0", 1);
    auto window = engine::GameWindow::Open("Sparkwell bench", w, h, false, &c.error);
    if (!window) return c;
    {
        LevelSession::Options options;
        options.gameFlow = true;
        options.screenWidth = w;
        options.screenHeight = h;
        // Declared inside the block so that the session ends before the window, which lives until
        // the function returns.
        LevelSession session(options);
        if (!session.LoadLevel(30, c.error)) return c;
        AddPlayTaps(session);
        engine::RenderSystem::Ensure()->SetBackend(window->TakeBackend());
        // The first frames of the level (its build, first draws of each texture) count for the worst.
        Samples first = TimeRuns(
            30, [&] { session.Step(1); }, [] { SDL_PumpEvents(); });
        // Pumping events between frames keeps the window answering the window system, outside the
        // timed part.
        Samples s = TimeRuns(
            frames, [&] { session.Step(1); }, [] { SDL_PumpEvents(); });
        c.median = s.Median();
        c.p99 = s.Quantile(0.99);
        // The median and p99 cover the later frames alone; the worst takes in the first 30 as
        // well. Quantile(1) is the maximum.
        c.worst = std::max(first.Quantile(1), s.Quantile(1));
        c.ok = true;
    }
    unsetenv("SPARKWELL_WINDOW_RASTERIZER");
    return c;
}

std::string Fixed(double v, int digits = 1) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.*f", digits, v);
    return buf;
}

}  // namespace

// Runs the sections one after another and prints the table. Returns 2 when the environment or
// level 30 is unusable; a size that fails to load or draw later becomes a row with a note, and the
// result is still 0.
int RunBench(const CommandLine& cl) {
    // A copy of the options with a data directory of its own, so that the sessions played in this
    // process keep away from the player's saved data. The process id separates benches running at
    // the same time.
    CommandLine env = cl;
    std::filesystem::path scratch =
        std::filesystem::temp_directory_path() / ("sparkwell-bench-" + std::to_string(::getpid()));
    env.dataDir = scratch.string();
    // Log lines on stderr would otherwise break up the table in a terminal.
    engine::Log::SetStderr(false);
    if (!SetUpEnvironment(env, false)) return 2;
    auto base = engine::Resources::LoadText("GameLevels/Level_030");
    if (!base) {
        std::fprintf(stderr, "sparkwell: bench needs resources/GameLevels/Level_030.json\n");
        return 2;
    }
    Table table(cl.json);
    if (!cl.json)
        std::printf("%-46s %15s  %-34s %15s  %s\n", "figure", "value", "anchor", "anchor value", "ratio");

    // First, while this process is small: a spawned child starts with its parent's peak.
    table.Heading("Start-up: whole processes of this binary");
    {
        Samples bare, sim;
        long barePeak = 0, simPeak = 0;
        int simStatus = 0;
        // The two kinds of process alternate, so a change in the machine's load during the section
        // touches both. With 11 runs the median is the sixth sample in order.
        for (int i = 0; i < 11; ++i) {
            ChildRun b = RunSelf({"--help"});
            ChildRun s = RunSelf({"sim", "--level", "30", "--seconds", "0.01"});
            bare.Add(b.ms);
            sim.Add(s.ms);
            barePeak = std::max(barePeak, b.peakKiB);
            simPeak = std::max(simPeak, s.peakKiB);
            // A failed run still counts in the samples; its status goes into the note so the
            // reader can judge the figure.
            if (s.status != 0) simStatus = s.status;
        }
        std::string note = simStatus ? "sim exited " + std::to_string(simStatus) : "";
        table.Add({"sim start to first frame and exit", sim.Median(), "ms", "process start (--help)",
                   bare.Median(), note});
        table.Add({"sim peak memory", simPeak / 1024.0, "MiB", "process start (--help)", barePeak / 1024.0});
        Samples longSim;
        long longPeak = 0;
        for (int i = 0; i < 3; ++i) {
            ChildRun s = RunSelf({"sim", "--level", "30", "--seconds", "30"});
            longSim.Add(s.ms);
            longPeak = std::max(longPeak, s.peakKiB);
        }
        table.Add({"sim peak memory, 30 s of level 30", longPeak / 1024.0, "MiB", "process start (--help)",
                   barePeak / 1024.0});
    }

    table.Heading("Headless frame (sim), level 30's blocks tiled; 1/60 s frames");
    auto baseParsed = Sparkwell::Game::GameLevelData::TryParse(*base);
    if (!baseParsed) {
        std::fprintf(stderr, "sparkwell: level 30 does not load: %s\n", baseParsed.error.c_str());
        return 2;
    }
    const Sparkwell::Game::GameLevelData& baseLevel = *baseParsed.data;
    FrameCost first;
    FrameCost last;
    for (int n : {30, 100, 300, 1000}) {
        FrameCost f = MeasureFrames(BenchLevel::Tiled(baseLevel, n), n >= 1000 ? 200 : 300);
        if (!f.ok) {
            table.Add({"frame, " + std::to_string(n) + " blocks", 0, "ms", "", 0, "the level did not load"});
            continue;
        }
        if (n == 30) first = f;
        // Ends as the largest size that loaded, while `first` is set by the 30-block run alone.
        // The growth row below needs both.
        last = f;
        // The real-time factor is the 16.67 ms of a 60 Hz frame over the median: a 0.5 ms frame
        // gives 33x.
        table.Add(
            {"frame, " + std::to_string(n) + " blocks", f.frameMs, "ms", "bare Box2D step, same world",
             f.stepMs,
             Fixed(1000.0 / 60.0 / f.frameMs, 0) + "x real time, " + std::to_string(f.bodies) + " bodies"});
    }
    if (first.ok && last.ok)
        table.Add({"frame growth, 30 to 1,000 blocks", last.frameMs / first.frameMs, "x", "bare step growth",
                   last.stepMs / first.stepMs});

    table.Heading("Level load (parse and build, one frame) next to the bare JSON parse");
    // Adds a load row and an unload row for one document, both anchored to a bare parse of `text`.
    // When `level` is given, `text` serves the anchor only and the build starts from `level`.
    auto loadRows = [&](const std::string& label, const std::string& text, int runs,
                        const Sparkwell::Game::GameLevelData* level) {
        // Using the parsed sizes keeps the compiler from dropping the parse as dead code. A sum of
        // zero means an empty document, which gets no rows.
        size_t sink = 0;
        // Five parses for each load, so 15 loads go with 75 parses.
        double parse = MedianMs(runs * 5, [&] { sink += nlohmann::json::parse(text).size(); });
        if (sink == 0) return;
        Samples load, unload;
        bool ok = true;
        for (int i = 0; i < runs; ++i) {
            LoadCost c = MeasureLoad(text, level);
            ok = ok && c.ok;
            load.Add(c.loadMs);
            unload.Add(c.unloadMs);
        }
        // A refusal takes precedence over the remark that the level was built from data.
        std::string note = !ok ? "refused" : level ? "built from data: past the document limits" : "";
        table.Add({"load, " + label, load.Median(), "ms", "bare JSON parse", parse, note});
        table.Add({"unload, " + label, unload.Median(), "ms", "bare JSON parse", parse, note});
    };
    loadRows("level 30", *base, 15, nullptr);
    const auto thousand = BenchLevel::Tiled(baseLevel, 1000),
               tenThousand = BenchLevel::Tiled(baseLevel, 10000);
    loadRows("1,000 blocks", BenchLevel::Tiled(*base, 1000), 3, &thousand);
    loadRows("10,000 blocks", BenchLevel::Tiled(*base, 10000), 2, &tenThousand);

    table.Heading("Offscreen frame of level 30 (engine rasterizer) next to SDL's software renderer");
    for (auto [w, h] : {std::pair{540, 960}, std::pair{1080, 1920}}) {
        using R = engine::SdlRenderBackend::OffscreenRenderer;
        RenderCost ours = MeasureRender(w, h, R::Rasterizer, 300);
        // Fewer frames for SDL's renderer, and fewer again at the larger size, to bound the time
        // of the section.
        RenderCost sdl = MeasureRender(w, h, R::SdlSoftware, w > 600 ? 60 : 120);
        std::string size = std::to_string(w) + "x" + std::to_string(h);
        if (!ours.ok || !sdl.ok) {
            table.Add({"frame " + size, 0, "ms", "", 0, ours.ok ? sdl.error : ours.error});
            continue;
        }
        table.Add(
            {"frame " + size + " median", ours.median, "ms", "SDL software renderer median", sdl.median});
        table.Add({"frame " + size + " p99", ours.p99, "ms", "SDL software renderer p99", sdl.p99});
    }

    table.Heading(
        "Window without a GPU, level 30 (engine rasterizer into the window's surface) next to SDL's "
        "software renderer");
    for (auto [w, h] : {std::pair{540, 960}, std::pair{1080, 1920}}) {
        RenderCost ours = MeasureWindow(w, h, true, w > 600 ? 300 : 570);  // 540x960: 10 s in all
        std::string size = std::to_string(w) + "x" + std::to_string(h);
        if (!ours.ok) {
            table.Add({"window " + size, 0, "ms", "", 0, "no window: " + ours.error});
            // Ends the section instead of trying the larger window, unlike the offscreen loop,
            // which goes on to its next size.
            break;
        }
        RenderCost sdl = MeasureWindow(w, h, false, w > 600 ? 60 : 150);
        table.Add(
            {"window " + size + " median", ours.median, "ms", "SDL software renderer median", sdl.median});
        table.Add({"window " + size + " p99", ours.p99, "ms", "SDL software renderer p99", sdl.p99});
        // Only the small size has the frame counts these labels name: 30 + 570 frames at 1/60 s
        // are 10 s, and 30 + 150 are 3 s.
        if (w < 600)
            table.Add({"window " + size + " worst, first 10 s", ours.worst, "ms",
                       "SDL software renderer worst, 3 s", sdl.worst});
    }

    // Read last, so the peak covers all the sections above.
    struct rusage self {};
    getrusage(RUSAGE_SELF, &self);
    table.Heading("This process");
    table.Add({"bench peak memory", self.ru_maxrss / 1024.0, "MiB", "", 0});
    table.Finish();
    // With an error code the removal does not throw, so a leftover directory cannot fail a
    // finished bench.
    std::error_code ec;
    std::filesystem::remove_all(scratch, ec);
    return 0;
}

}  // namespace app
