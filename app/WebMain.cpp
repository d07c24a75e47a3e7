// The browser build's entry point: the same game as `play`, on the web platform back ends
// (canvas, pointer input, Web Audio), with the saves in /sparkwell, which the page keeps in
// IndexedDB. The page reads the game's state through sparkwell_state() (web/sparkwell.js).
#include <emscripten.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "app/Commands.h"
#include "app/GameBoot.h"
#include "app/VisibleUi.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Device.h"
#include "engine/platform/web/WebCanvasBackend.h"
#include "engine/platform/web/WebInputSource.h"
#include "engine/render/Font.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/Data/GameDataBase.h"
#include "game/Data/GameManager.h"
#include "game/Game/GameLevel.h"
#include "game/Game/PlayerController.h"
#include "game/Game/WinConditionChecker.h"

namespace {
using engine::GameObject;

// Where the page puts the data files, the font and the IndexedDB-backed saves.
constexpr const char* kResources = "/resources";
constexpr const char* kFont = "/fonts/sparkwell.ttf";
constexpr const char* kData = "/sparkwell";

struct WebGame {
    engine::App app;
    engine::WebInputSource input;
    engine::WebCanvasBackend* canvas = nullptr;
    double lastFrame = 0;
    long long savedStamp = -1;  // prefs.json's change time when the page last persisted it
    double syncDue = -1;
    const Sparkwell::Game::GameLevel* level = nullptr;
    double levelSince = 0;
    double levelWallMs = 0;  // the page's clock at the start of the frame that made the level
    double stepMs = 0;       // the game's work per frame, smoothed
};
WebGame* g_game = nullptr;

EM_JS(void, sw_persist, (), {
    if (Module.sparkwellPersist) Module.sparkwellPersist();
});
// How the page paces the game. Clock: each frame is the time since the last. ?pace=fixed: every
// frame is 1/60 s of game time whatever the clock says, as `drive` paces the game, so a test's
// taps timed by the game's own clock land as a script's do on a busy machine. ?pace=step: the
// page runs no frames of its own; a test runs them (sparkwell_advance), many at once, faster than
// real time, each 1/60 s with the input queued before it.
enum class Pace { Clock, Fixed, Stepped };
EM_JS(int, sw_pace, (), {
    return Module.sparkwellPace == "fixed" ? 1 : Module.sparkwellPace == "step" ? 2 : 0;
});
Pace PageMode() {
    static const Pace pace = static_cast<Pace>(sw_pace());
    return pace;
}
EM_JS(void, sw_ended, (), {
    if (Module.sparkwellEnded) Module.sparkwellEnded();
});

long long PrefsStamp() {
    struct stat st {};
    std::string path = std::string(kData) + "/prefs.json";
    if (::stat(path.c_str(), &st) != 0) return 0;
    return static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec + st.st_size;
}

// The page's storage is written after the game saves: at most twice a second while saves come.
void PersistSaves(double now) {
    long long stamp = PrefsStamp();
    if (stamp != g_game->savedStamp && g_game->syncDue < 0) g_game->syncDue = now + 0.25;
    if (g_game->syncDue >= 0 && now >= g_game->syncDue) {
        g_game->savedStamp = stamp;
        g_game->syncDue = -1;
        sw_persist();
    }
}

// One frame: `dt` of game time, stepped as up to four parts of a 60 Hz frame's length, each with
// the input of its own stretch of time, and drawn once (unless `draw` is false): after a slow frame
// (a busy page or machine) taps then reach the physics as soon after they happen as at 60 frames
// per second. Events that happen while the frame runs belong to the next one.
void RunFrame(double dt, double startMs, bool draw) {
    WebGame& g = *g_game;
    const int parts = std::clamp(static_cast<int>(dt * 60 + 0.5), 1, 4);
    for (int i = 0; i < parts; ++i) {
        g.input.deliverUntilMs =
            PageMode() != Pace::Clock ? startMs : startMs - (dt * 1000) * (parts - 1 - i) / parts;
        g.canvas->skip = !draw || i + 1 < parts;
        g.app.Step(dt / parts);
    }
    g.canvas->skip = false;
    g.stepMs += (emscripten_get_now() - startMs - g.stepMs) * 0.05;
    app::GameBoot::AfterFrame(g.app);
    // When the level in play was made, for the state's `seconds` (taps are timed from it).
    auto* gm = Sparkwell::Data::GameManager::Existing();
    const Sparkwell::Game::GameLevel* level = gm ? gm->currentLevel.get() : nullptr;
    if (level != g.level) {
        g.level = level;
        g.levelSince = engine::Time::realtimeAsDouble();
        g.levelWallMs = startMs;
    }
    PersistSaves(startMs / 1000.0);
    if (g.app.quitRequested()) {
        // As the window's close button: the quit writes the saves, the page keeps them.
        g.app.SendQuit();
        sw_persist();
        emscripten_cancel_main_loop();
        sw_ended();
    }
}

// The page's animation frame.
void Frame() {
    if (PageMode() == Pace::Stepped) return;
    WebGame& g = *g_game;
    const double startMs = emscripten_get_now();
    const double now = startMs / 1000.0;
    const double dt = PageMode() == Pace::Fixed ? (g.lastFrame > 0 ? 1.0 / 60 : 0)
                      : g.lastFrame > 0         ? std::max(0.0, now - g.lastFrame)
                                                : 0;
    g.lastFrame = now;
    RunFrame(dt, startMs, true);
}

bool LevelOver(const Sparkwell::Game::GameLevel* level) {
    if (!level) return false;
    const auto* p = level->player.get();
    return Sparkwell::Game::WinConditionChecker::GameOver() ||
           (p && p->state == Sparkwell::Game::PlayerController::State::Fail);
}

std::string State() {
    nlohmann::ordered_json j;
    auto* gm = Sparkwell::Data::GameManager::Existing();
    const Sparkwell::Game::GameLevel* level = gm ? gm->currentLevel.get() : nullptr;
    if (level != g_game->level) level = nullptr;  // made in a frame still running
    auto& pd = Sparkwell::Data::GameDataBase::PlayerData();
    std::string state = "Normal", failType;
    bool failed = false;
    double x = 0, y = 0;
    int lit = 0, blocks = 0;
    if (level) {
        lit = level->LitBlockCount();
        blocks = static_cast<int>(level->blocks.size());
        if (auto* p = level->player.get()) {
            using S = Sparkwell::Game::PlayerController::State;
            state = p->state == S::Normal ? "Normal" : p->state == S::Fail ? "Fail" : "Win";
            failed = p->state == S::Fail;
            failType = failed ? p->lastFailType : "";
            engine::Vector3 pos = p->transform()->position();
            x = pos.x;
            y = pos.y;
        }
    }
    auto round3 = [](double v) { return std::round(v * 1000) / 1000; };
    // The fields of `sim`'s line, then what the page's test needs to find its way.
    j["level"] = level ? nlohmann::ordered_json(level->levelIdx) : nlohmann::ordered_json(nullptr);
    j["won"] = level && Sparkwell::Game::WinConditionChecker::GameOver();
    j["failed"] = failed;
    j["failType"] = failType.empty() ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(failType);
    j["state"] = state;
    j["lit"] = lit;
    j["blocks"] = blocks;
    j["points"] = pd.ingamePoints();
    j["jumps"] = pd.jumpCount();
    j["stars"] = pd.starsCollectedInLevel;
    j["player"] = {{"x", round3(x)}, {"y", round3(y)}};
    j["seconds"] = round3(level ? engine::Time::realtimeAsDouble() - g_game->levelSince : 0);
    j["frames"] = engine::Time::frameCount();
    const app::VisibleUi::Screens shown = app::VisibleUi::Shown();
    auto nameOrNull = [](const std::string& n) {
        return n.empty() ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(n);
    };
    j["panel"] = nameOrNull(shown.panel);
    j["popup"] = nameOrNull(shown.popup);
    j["selectedLevel"] = pd.selectedLevelIdx() + 1;
    j["unlockedLevel"] = pd.unlockedLevelIdx() + 1;
    nlohmann::ordered_json buttons = nlohmann::ordered_json::array();
    app::VisibleUi::ForEachObject([&](GameObject* go) {
        for (auto& c : go->components())
            if (auto* b = dynamic_cast<engine::Selectable*>(c.get()); b && app::VisibleUi::Clickable(b)) {
                const engine::Vector2 centre = b->rectTransform()->worldRect().center();
                // Canvas pixels, origin top-left, as the page's pointer events give them.
                buttons.push_back({{"name", go->name},
                                   {"x", std::round(centre.x)},
                                   {"y", std::round(engine::Screen::height() - centre.y)}});
                break;
            }
    });
    j["buttons"] = buttons;
    j["platform"] = engine::Device::platform();
    // Milliseconds on the page's clock since the frame that made the level began: a tap that
    // arrives `t` seconds after it is seen as a script's tap at `t`.
    // A save not yet handed to the page's storage.
    j["savePending"] = g_game->syncDue >= 0 || PrefsStamp() != g_game->savedStamp;
    j["stepMs"] = std::round(g_game->stepMs * 10) / 10;
    j["drawMs"] = std::round(g_game->canvas->drawMs() * 10) / 10;
    j["levelAgeMs"] = level ? emscripten_get_now() - g_game->levelWallMs : 0;
    j["levelStartMs"] = level ? g_game->levelWallMs : 0;
    return j.dump();
}
}  // namespace

extern "C" {
// One JSON object; the string lives until the next call.
EMSCRIPTEN_KEEPALIVE const char* sparkwell_state() {
    static std::string last;
    last = g_game ? State() : "null";
    return last.c_str();
}

// ?pace=step: runs up to `frames` frames of 1/60 s, undrawn, then draws the last state when `draw`
// is set. With `tapAt` >= 0 (seconds of the level in play) it stops at the level's end and before
// the frame that would see a script's tap at `tapAt`, so a press sent now is seen in the frame
// `sim` sees that tap in. Returns the frames run.
EMSCRIPTEN_KEEPALIVE int sparkwell_advance(int frames, double tapAt, int draw) {
    if (!g_game || PageMode() != Pace::Stepped) return 0;
    WebGame& g = *g_game;
    constexpr double kFrame = 1.0 / 60;
    int ran = 0;
    for (; ran < frames && !g.app.quitRequested(); ++ran) {
        if (tapAt >= 0 && g.level) {
            if (LevelOver(g.level)) break;
            // As the scripted input: a tap is seen by the first frame whose end reaches its time.
            if (engine::Time::realtimeAsDouble() + kFrame >= g.level->createdAtRealtime + tapAt - 1e-9) break;
        }
        RunFrame(kFrame, emscripten_get_now(), false);
    }
    if (draw) {
        engine::App::Scope in(g.app);
        if (auto* rs = g.app.GetSystem<engine::RenderSystem>()) rs->Render();
    }
    return ran;
}
}

int main(int argc, char** argv) {
    app::CommandLine cl;
    // The page passes ?lang=en and ?level=N as arguments; what does not parse, or names a level
    // that does not ship, opens the game as usual.
    if (!app::CommandLine::Parse(argc, argv, cl).empty()) cl = app::CommandLine{};
    cl.resourcesDir = kResources;
    cl.dataDir = kData;
    if (!app::SetUpEnvironment(cl, false)) {
        cl.level = 0;
        if (!app::SetUpEnvironment(cl, false)) return 1;
    }
    engine::Font::SetDefaultPath(kFont);
    g_game = new WebGame();
    g_game->app.SetInputSource(&g_game->input);
    auto canvas = std::make_unique<engine::WebCanvasBackend>();
    g_game->canvas = canvas.get();
    g_game->app.AddSystem(std::make_unique<engine::RenderSystem>(std::move(canvas)));
    g_game->app.AddSystem(std::make_unique<engine::AudioSystem>(false));
    app::GameBoot::askPrivacyConsent = true;
    app::GameBoot::Start(cl, std::nullopt);
    g_game->savedStamp = PrefsStamp();
    emscripten_set_main_loop(Frame, 0, false);
    return 0;
}
