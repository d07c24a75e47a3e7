/*
 * Runs the level editor: RunEdit prepares the environment, opens a level document and a window,
 * and gives the editor an EditorSessions object that supplies its game sessions. The shown level
 * and the play-test draw into that window, while arc flights advance headless in time slices, from
 * StartFlights through StepFlights to TakeFlights. Solving leaves the main thread: StartSolve
 * writes the level to a file, a worker runs the solver program on it up to three times, and
 * PollSolve collects the outcome. The worker and the main thread meet only in result_, under
 * mutex_, and in the atomic solving_.
 */
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

#include "app/Commands.h"
#include "app/LevelCheck.h"
#include "app/LevelSession.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Font.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ToolWindow.h"
#include "engine/ui/Canvas.h"
#include "game/Editor/EditorHost.h"
#include "game/Editor/LevelEditor.h"
#include "game/Game/BGScaler.h"
#include "game/Game/GameLevel.h"
#include "game/Game/PlayerController.h"

namespace app {

namespace {

using Sparkwell::Editor::SolverRoute;
using Sparkwell::Game::GameLevelData;

LevelSession::Options GameStart() {
    LevelSession::Options o;
    o.gameFlow = true;  // as `sim` starts a level
    o.services = true;
    o.servicesOptions.readyDelay = 0;
    return o;
}

// The solver program beside this one (the build puts every tool in one folder).
std::string SolverPath() {
    // Empty when the link cannot be read or no solver exists there; StartSolve then reports that
    // instead of starting a run.
    std::error_code ec;
    auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    auto p = self.parent_path() / "solver";
    return std::filesystem::exists(p, ec) ? p.string() : std::string();
}

// Returns the program's standard output after waiting for it to end. status stays -1 when popen
// fails, else it is the wait status from pclose, 0 only for a normal exit with code 0. Without
// errFile the error output is thrown away; with one, each run overwrites the file.
std::string RunProgram(const std::vector<std::string>& args, int& status, const std::string& errFile = {}) {
    // Arguments are the program's own paths and tap scripts, quoted for the shell.
    std::string cmd;
    for (const auto& a : args) {
        std::string q = "'";
        // A quote inside single quotes has to close them, add an escaped quote and open them
        // again: it's becomes 'it'\''s', which the shell reads as one word.
        for (char c : a) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
        cmd += q + "' ";
    }
    if (errFile.empty()) {
        cmd += "2>/dev/null";
    } else {
        std::string q = "'";
        for (char c : errFile) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
        cmd += "2>" + q + "'";
    }
    std::string out;
    status = -1;
    if (FILE* p = ::popen(cmd.c_str(), "r")) {
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
        status = ::pclose(p);
    }
    return out;
}

// The editor's sessions, each an engine App of its own stepped in turn on the main thread: the shown
// level or a play-test draws into the editor's window, the arcs' flights run headless beside it.
class EditorSessions : public Sparkwell::Editor::EditorHost {
public:
    explicit EditorSessions(engine::ToolWindow& window) : window_(window) {
        scratch_ = std::filesystem::temp_directory_path() / ("sparkwell-edit-" + std::to_string(::getpid()));
        std::filesystem::create_directories(scratch_);
    }
    ~EditorSessions() override {
        // The worker writes result_ and uses files in scratch_, so it has to end before either
        // goes, even if that means waiting for a running solve. Destroying a std::thread that is
        // still joinable would end the program.
        if (solver_.joinable()) solver_.join();
        shown_.reset();
        play_.reset();
        std::error_code ec;
        std::filesystem::remove_all(scratch_, ec);
    }

    // The returned level belongs to shown_ and lives until the next ShowLevel, DropShown or
    // StartPlay. On failure the earlier level is gone too and nothing is shown.
    Sparkwell::Game::GameLevel* ShowLevel(const GameLevelData& level, std::string& error) override {
        DropShown();
        shown_ = std::make_unique<LevelSession>(GameStart());
        if (!shown_->LoadData(level, "Editor", error)) {
            shown_.reset();
            return nullptr;
        }
        // Starts every behaviour; nothing moves before the first tap.
        shown_->Step(2);
        // The level alone: no screens over it, no background riding with the game's camera.
        engine::App::Scope in(shown_->app());
        auto& scene = shown_->app().scene();
        for (auto* c : scene.FindObjectsOfType<engine::Canvas>()) c->gameObject()->SetActive(false);
        for (auto* b : scene.FindObjectsOfType<Sparkwell::Game::BGScaler>())
            b->gameObject()->SetActive(false);
        engine::RenderSystem::Ensure()->SetBackend(window_.Backend());
        return shown_->level();
    }
    void RenderShown() override {
        if (!shown_) return;
        // Several Apps take turns on this thread and Ensure is given none, so the shown one has to
        // be made current first.
        engine::App::Scope in(shown_->app());
        engine::RenderSystem::Ensure()->Render();
    }
    void DropShown() override { shown_.reset(); }
    engine::App* shownApp() override { return shown_ ? &shown_->app() : nullptr; }

    // Any thread: the trial run is a headless App of the calling thread's own.
    std::string Check(const GameLevelData& level) override { return LevelCheck::Check(level, "Editor"); }

    bool StartPlay(const GameLevelData& level, std::string& error) override {
        DropShown();
        LevelSession::Options o = GameStart();
        o.sound = true;  // played as in the game, heard as in the game
        play_ = std::make_unique<LevelSession>(o);
        if (!play_->LoadData(level, "Editor", error)) {
            play_.reset();
            return false;
        }
        play_->app().SetInputSource(&window_.GameInput());
        engine::RenderSystem::Ensure()->SetBackend(window_.Backend());
        return true;
    }
    // False without a play-test or once it is won or failed; the session is kept then, so
    // PlayStatus can still read the outcome until StopPlay.
    bool StepPlay(double seconds) override {
        if (!play_) return false;
        play_->app().Step(seconds);
        auto o = play_->Snapshot();
        return !o.won && !o.failed;
    }
    std::string PlayStatus() const override {
        if (!play_) return last_;
        auto o = play_->Snapshot();
        char buf[160];
        // The string built for a failure is a temporary that lasts until snprintf returns, so its
        // c_str() is valid for the call.
        std::snprintf(buf, sizeof buf, "%s  lit %d/%d  jumps %d  stars %d  %.1f s",
                      o.won ? "won" : (o.failed ? ("failed (" + o.failType + ")").c_str() : "playing"), o.lit,
                      o.blocks, o.jumps, o.stars, o.seconds);
        last_ = buf;
        return last_;
    }
    void StopPlay() override {
        // Called for its effect on last_: the final status is stored there, and PlayStatus repeats
        // it once the session is gone.
        if (play_) PlayStatus();
        play_.reset();
    }

    // Only queues the jumps and keeps the level; Advance builds each session when that flight's
    // turn comes. Flights still under way are dropped.
    void StartFlights(const GameLevelData& level, const std::vector<Jump>& jumps) override {
        flights_.clear();
        for (const Jump& j : jumps) {
            flights_.emplace_back();
            flights_.back().jump = j;
        }
        flightLevel_ = level;
        nextFlight_ = 0;
    }
    // The clock is read between frames, so building a session or one slow frame can overrun the
    // budget, which is in seconds. With no jumps queued the answer is true at once.
    bool StepFlights(double budget) override {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(budget);
        while (nextFlight_ < flights_.size() && std::chrono::steady_clock::now() < until)
            if (Advance(flights_[nextFlight_])) ++nextFlight_;
        return nextFlight_ >= flights_.size();
    }
    // Gives one path per jump in the order of StartFlights, empty for a jump that never took off.
    // Before StepFlights has returned true, later paths are still partial or empty.
    std::vector<std::vector<engine::Vector2>> TakeFlights() override {
        std::vector<std::vector<engine::Vector2>> out;
        for (Flight& f : flights_) out.push_back(std::move(f.path));
        flights_.clear();
        nextFlight_ = 0;
        return out;
    }

    void StartSolve(const GameLevelData& level) override {
        // A request made during a solve is dropped, not queued.
        if (solving_) return;
        // A worker that has finished stays joinable, and assigning over a joinable std::thread
        // ends the program.
        if (solver_.joinable()) solver_.join();
        const std::string solver = SolverPath();
        if (solver.empty()) {
            std::lock_guard<std::mutex> lock(mutex_);
            SolverRoute r;
            r.summary = "The solver is not built beside sparkwell (cmake --build ... --target solver)";
            result_ = r;
            return;
        }
        const std::string file = (scratch_ / "solve.json").string();
        {
            // The inner block closes the stream before the worker starts, so the solver finds the
            // whole file and the worker never needs level itself.
            std::ofstream out(file, std::ios::binary | std::ios::trunc);
            out << level.ToJsonText() << "\n";
        }
        // Set before the thread exists: set afterwards, it could overwrite the false of a quick
        // worker and block every later solve.
        solving_ = true;
        solver_ = std::thread([this, solver, file] {
            SolverRoute r;
            int status = 0;
            const std::string errFile = file + ".err";
            // The solver's own last word on why, without the file name it starts with.
            auto lastWord = [&errFile] {
                std::string why, line;
                std::ifstream err(errFile);
                while (std::getline(err, line))
                    if (!line.empty()) why = line;
                if (auto colon = why.find(": "); colon != std::string::npos) why = why.substr(colon + 2);
                return why;
            };
            auto solve = [&](std::vector<std::string> args) {
                std::string script = RunProgram(args, status, errFile);
                while (!script.empty() && (script.back() == '\n' || script.back() == '\r')) script.pop_back();
                return status == 0 ? script : std::string();
            };
            std::string script = solve({solver, file}), unfair;
            if (script.empty()) {
                // A level being designed often has no fair route yet; any winning one still shows
                // the designer where the player can go, labelled as not fair.
                unfair = lastWord();
                // This run overwrites the error file, which is why the first run's reason is saved
                // before it.
                script = solve({solver, file, "--any"});
            }
            if (script.empty()) {
                const std::string why = lastWord();
                r.summary =
                    "The solver found no winning taps for this level" + (why.empty() ? "" : ": " + why);
            } else {
                std::string out = RunProgram({solver, file, "--route", script}, status);
                // With exceptions off, text that is not JSON, empty output included, gives a
                // discarded value that fails the object test below.
                auto j = nlohmann::json::parse(out, nullptr, false);
                if (!j.is_object()) {
                    r.summary = "The solver's route could not be read";
                } else {
                    r.won = j.value("won", false);
                    // j is not const, so a missing key yields null, and looping over null does
                    // nothing: a route without points is still reported.
                    for (const auto& p : j["path"]) r.path.push_back({p[0].get<float>(), p[1].get<float>()});
                    for (const auto& t : j["taps"]) {
                        SolverRoute::Tap tap;
                        tap.side = t.value("side", std::string("R"))[0];
                        tap.t = t.value("t", 0.0);
                        tap.earliest = t.value("earliest", tap.t);
                        tap.latest = t.value("latest", tap.t);
                        tap.at = {t.value("x", 0.0f), t.value("y", 0.0f)};
                        r.taps.push_back(tap);
                    }
                    char buf[160];
                    std::snprintf(buf, sizeof buf, "Solver: %s with %zu taps (%s)",
                                  r.won ? "won" : "did not win", r.taps.size(), script.c_str());
                    r.summary = buf;
                    if (!unfair.empty()) {
                        // Short enough for the status line: the solver's reason without its
                        // framing, and the route's taps are on the canvas already.
                        const std::string lead = "no fair script found";
                        // Take "no fair script found (gap too narrow after 3 taps)": the lead
                        // goes, then everything from the last " after ", leaving " (gap too
                        // narrow", and the loop strips the space and bracket. The closing bracket
                        // is left to remove only when no " after " part took it along.
                        if (unfair.rfind(lead, 0) == 0) unfair = unfair.substr(lead.size());
                        if (auto after = unfair.rfind(" after "); after != std::string::npos)
                            unfair.erase(after);
                        while (!unfair.empty() && (unfair.front() == ' ' || unfair.front() == '('))
                            unfair.erase(0, 1);
                        if (!unfair.empty() && unfair.back() == ')') unfair.pop_back();
                        std::snprintf(buf, sizeof buf, "No fair route (%s); shown: a winning one of %zu taps",
                                      unfair.c_str(), r.taps.size());
                        r.summary = buf;
                    }
                }
            }
            std::lock_guard<std::mutex> lock(mutex_);
            result_ = std::move(r);
            // Cleared after the result is stored, so whoever sees solving() turn false can already
            // collect it.
            solving_ = false;
        });
    }
    std::optional<SolverRoute> PollSolve() override {
        std::lock_guard<std::mutex> lock(mutex_);
        // A moved-from optional still holds a value, so without the reset the next poll would
        // return an empty-handed route.
        auto r = std::move(result_);
        result_.reset();
        return r;
    }
    bool solving() const override { return solving_; }

private:
    // One jump flown frame by frame in a headless session of its own: in, settled, then the jump.
    struct Flight {
        Jump jump;
        std::unique_ptr<LevelSession> session;
        // frames counts from the start and again from the jump; still counts consecutive frames at
        // rest; landedAt is the frame where a lit block was first seen, -1 before that.
        int frames = 0, still = 0, landedAt = -1;
        bool jumped = false;
        engine::Vector2 last{};
        std::vector<engine::Vector2> path;
    };
    // One frame of a flight; true once it is over.
    bool Advance(Flight& f) {
        // The first call only builds the session and adds the tap that brings the player in;
        // stepping starts with the next call.
        if (!f.session) {
            GameLevelData d = flightLevel_;
            d.player = f.jump.start;
            // The level and the player alone: the game's physics without its scene and screens,
            // which a flight has no use for and would pay to build eight times.
            f.session = std::make_unique<LevelSession>();
            std::string error;
            if (!f.session->LoadData(d, "Arc", error)) return Finish(f, false);
            f.session->AddTap(f.jump.side, 0.3);
            f.last = f.jump.start;
            return false;
        }
        f.session->Step(1);
        ++f.frames;
        auto o = f.session->Snapshot();
        engine::Vector2 p{o.playerX, o.playerY};
        const bool still = std::hypot(p.x - f.last.x, p.y - f.last.y) < 1e-3f;
        f.last = p;
        if (!f.jumped) {
            // In, and down onto whatever is below: at rest, or a tenth of a second after a landing
            // lit a block (a moving block never lets the player rest).
            f.still = o.seconds > 0.8 && still ? f.still + 1 : 0;
            if (o.lit > 0 && f.landedAt < 0) f.landedAt = f.frames;
            // A player who dies or has not settled after 360 frames, six seconds, leaves an empty
            // path.
            if (o.failed || f.frames > 360) return Finish(f, false);
            // Twelve frames at rest are 0.2 s. A landing first seen at frame 70 leads to the jump
            // at frame 76, even if the block keeps moving.
            if (f.still >= 12 || (f.landedAt >= 0 && f.frames - f.landedAt >= 6)) {
                // Both taps lie ahead of the session's clock, the second 0.33 s after the first.
                f.session->AddTap(f.jump.side, o.seconds + 0.02);
                if (f.jump.doubleJump) f.session->AddTap(f.jump.side, o.seconds + 0.35);
                f.jumped = true;
                f.frames = f.still = 0;
                f.path = {p};
            }
            return false;
        }
        f.path.push_back(p);
        // Rest is ignored for the first 30 frames, because the tap is still ahead when they begin
        // and the player has not left the ground.
        f.still = f.frames > 30 && still ? f.still + 1 : 0;
        // Over on death, after four frames at rest, after 180 frames, or more than 25 units below
        // the start. The path is kept in each case.
        return (o.failed || f.still > 3 || f.frames >= 180 || p.y < f.jump.start.y - 25) && Finish(f, true);
    }
    // Returns true so that Advance can pass it on as its own answer. The session is freed here,
    // before the next flight builds one, so flights hold one at a time.
    bool Finish(Flight& f, bool flown) {
        if (!flown) f.path.clear();
        f.session.reset();
        return true;
    }

    engine::ToolWindow& window_;
    std::unique_ptr<LevelSession> shown_, play_;
    std::vector<Flight> flights_;
    GameLevelData flightLevel_;
    size_t nextFlight_ = 0;
    mutable std::string last_;
    std::filesystem::path scratch_;
    std::thread solver_;
    std::atomic<bool> solving_{false};
    std::mutex mutex_;
    std::optional<SolverRoute> result_;
};

}  // namespace

// Returns 2 for settings or files it cannot use, 1 when the window does not open, else the
// editor's own code.
int RunEdit(const CommandLine& cl) {
    // Fresh saves of its own: play-tests never touch the player's progress.
    CommandLine env = cl;
    std::filesystem::path scratch;
    if (env.dataDir.empty()) {
        scratch = std::filesystem::temp_directory_path() / ("sparkwell-editor-" + std::to_string(::getpid()));
        env.dataDir = scratch.string();
    }
    engine::Log::SetStderr(false);
    if (!SetUpEnvironment(env, false)) return 2;
    if (!cl.fontFile.empty()) engine::Font::SetDefaultPath(cl.fontFile);
    std::string error;
    std::optional<Sparkwell::Editor::LevelDocument> doc;
    if (!cl.levelFile.empty())
        doc = Sparkwell::Editor::LevelDocument::Open(cl.levelFile, error);
    else
        doc = Sparkwell::Editor::LevelDocument::OpenLevel(cl.level > 0 ? cl.level : 1, error);
    if (!doc) {
        std::fprintf(stderr, "sparkwell: %s\n", error.c_str());
        return 2;
    }
    if (!cl.shotsDir.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(cl.shotsDir, ec);
        // create_directories returns false for a folder that already exists, so the test is
        // whether the folder is there.
        if (!std::filesystem::is_directory(cl.shotsDir, ec)) {
            std::fprintf(stderr, "sparkwell: --shots: cannot make the folder %s\n", cl.shotsDir.c_str());
            return 2;
        }
    }
    int code = 0;
    {
        auto window = engine::ToolWindow::Open("Sparkwell level editor", cl.sizeGiven ? cl.width : 1440,
                                               cl.sizeGiven ? cl.height : 900, &error);
        if (!window) {
            std::fprintf(stderr, "sparkwell: cannot open the editor: %s\n", error.c_str());
            return 1;
        }
        // The editor uses the sessions and they use the window; leaving the block destroys them in
        // reverse, before the data folder is removed.
        EditorSessions sessions(*window);
        Sparkwell::Editor::LevelEditor editor(*window, sessions, std::move(*doc));
        code = editor.Run(cl.shotsDir);
    }
    // Empty when the caller named a data directory, which must be kept.
    if (!scratch.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(scratch, ec);
    }
    return code;
}

}  // namespace app
