/*
 * Plays a parsed drive script against the real game, with scripted input and a fixed frame length
 * instead of a window and a clock. Run takes the steps in order and hands each to Execute, which
 * queues input and steps frames, or compares the script with what Inspect finds on screen. An
 * empty string from Execute or Shot means success; any other text is the failure, and the first
 * one ends the run. Game time moves only through Frames, so checks, dumps and shots see the state
 * the previous step left behind.
 */
#include "app/DriveSession.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>

#include "app/GameBoot.h"
#include "app/VisibleUi.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Font.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/Data/GameManager.h"
#include "game/Game/GameLevel.h"
#include "game/Game/PlayerController.h"
#include "game/Game/WinConditionChecker.h"
#include "game/UI/CanvasController.h"

namespace app {
using engine::GameObject;
using Sparkwell::UI::CanvasController;

namespace {
// Simulated seconds per step: a script second is 60 frames, however long they take to compute.
constexpr double kDriveFrame = 1.0 / 60;
// Every drive starts from the same random state, so a script replays exactly.
constexpr uint64_t kDriveSeed = 0x5EED;

// Panel and popup names in scripts match without regard to case. The cast to unsigned char is
// required, because tolower is undefined for negative values other than EOF.
bool SameNameNoCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// Null while there is no manager or no current level; callers must check.
Sparkwell::Game::GameLevel* DriveLevel() {
    auto* gm = Sparkwell::Data::GameManager::Existing();
    return gm ? gm->currentLevel.get() : nullptr;
}

// Whether the object's name is the last part of `path` and the earlier parts name its ancestors,
// in order, nearest last; the ancestors between them do not matter ("GameEnded/Next" finds the
// Next button however deep the popup's frame nests it).
bool PathMatches(GameObject* go, const std::string& path) {
    // Split at each slash: GameEnded/Next becomes GameEnded and Next, and a plain name becomes one
    // part, which leaves the ancestor loop nothing to do.
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        size_t slash = path.find('/', start);
        parts.push_back(path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    if (go->name != parts.back()) return false;
    engine::Transform* t = go->transform()->parent();
    // Runs from the second-last part back to the first. Taking the nearest matching ancestor each
    // time is enough, since it leaves the most ancestors for the parts still to be found.
    for (size_t i = parts.size() - 1; i-- > 0;) {
        while (t && t->gameObject()->name != parts[i]) t = t->parent();
        if (!t) return false;
        // Step past the matched ancestor, so one object cannot stand for two parts of the path.
        t = t->parent();
    }
    return true;
}

// An object counts as within itself, and a null inner is within nothing.
bool IsWithin(GameObject* inner, GameObject* outer) {
    for (engine::Transform* t = inner ? inner->transform() : nullptr; t; t = t->parent())
        if (t->gameObject() == outer) return true;
    return false;
}

// As a JSON string, quotes and line breaks in the text are escaped and the failure stays on one
// line.
std::string Quoted(const std::string& s) { return nlohmann::json(s).dump(); }
}  // namespace

std::string DriveSession::State::ToJson() const {
    // The ordered variant keeps the keys in the order they are set, so dumps have a stable layout.
    nlohmann::ordered_json j;
    auto nameOrNull = [](const std::string& s) {
        // Inspect writes none for a missing panel or popup so that scripts can compare against it;
        // in JSON that becomes null.
        return s == "none" ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(s);
    };
    j["panel"] = nameOrNull(panel);
    j["popup"] = nameOrNull(popup);
    j["level"] = level > 0 ? nlohmann::ordered_json(level) : nlohmann::ordered_json(nullptr);
    j["state"] = state.empty() ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(state);
    j["lit"] = lit;
    j["blocks"] = blocks;
    j["texts"] = texts;
    j["buttons"] = buttons;
    return j.dump();
}

DriveSession::DriveSession(const Options& options) : options_(options) {
    // Seeded before the app and the game are created, so random draws made during start-up repeat
    // as well.
    engine::Random::InitState(kDriveSeed);
    app_ = std::make_unique<engine::App>();
    engine::Screen::Set(options.width, options.height);
    // The app is given a pointer to the session's own input, which must therefore outlive the app.
    app_->SetInputSource(&input_);
    app_->AddSystem(std::make_unique<engine::RenderSystem>());
    app_->AddSystem(std::make_unique<engine::AudioSystem>(true));
    Sparkwell::Game::WinConditionChecker::Reset();
    if (!options.commandLine.fontFile.empty()) engine::Font::SetDefaultPath(options.commandLine.fontFile);
    GameBoot::Start(options.commandLine, std::nullopt);
}

DriveSession::~DriveSession() {
    // Destroyed by hand, because members would otherwise go only after this body: the game has to
    // be gone before the checker's shared state is reset, and input_ must still exist meanwhile.
    app_.reset();
    Sparkwell::Game::WinConditionChecker::Reset();
}

double DriveSession::Now() const { return engine::Time::s().unscaledTime; }

void DriveSession::Frames(int n) {
    // Stops early once a quit is requested, so a long wait does not keep stepping a game that has
    // ended.
    for (int i = 0; i < n && !app_->quitRequested(); ++i) {
        app_->Step(kDriveFrame);
        GameBoot::AfterFrame(*app_);
    }
}

// Reads the screen without stepping a frame. Without a level, the level number and the block
// counts keep their defaults and the state stays empty; without a player, only the state does.
DriveSession::State DriveSession::Inspect() const {
    State s;
    const VisibleUi::Screens shown = VisibleUi::Shown();
    s.panel = shown.panel.empty() ? "none" : shown.panel;
    s.popup = shown.popup.empty() ? "none" : shown.popup;
    if (auto* level = DriveLevel()) {
        s.level = level->levelIdx;
        s.lit = level->LitBlockCount();
        s.blocks = static_cast<int>(level->blocks.size());
        if (auto* p = level->player.get()) {
            using S = Sparkwell::Game::PlayerController::State;
            s.state = p->state == S::Normal ? "Normal" : p->state == S::Fail ? "Fail" : "Win";
        }
    }
    // World labels (tutorial hints, level numbers), then the UI in draw order.
    if (engine::Scene* scene = engine::Scene::current())
        for (engine::TextMesh* tm : scene->FindObjectsOfType<engine::TextMesh>())
            if (tm->isActiveAndEnabled() && !tm->text.empty() && tm->color.a > 0.01f)
                s.texts.push_back(tm->text);
    VisibleUi::ForEachObject([&](GameObject* go) {
        for (auto& c : go->components()) {
            // Text and selectable are tested separately for each component, so an object carrying
            // both adds to both lists.
            if (auto* t = dynamic_cast<engine::Text*>(c.get());
                t && !t->text.empty() && VisibleUi::OnScreen(t))
                s.texts.push_back(t->text);
            if (auto* b = dynamic_cast<engine::Selectable*>(c.get()); b && VisibleUi::Clickable(b))
                s.buttons.push_back(go->name);
        }
    });
    return s;
}

std::vector<engine::Selectable*> DriveSession::FindClickable(const std::string& name) const {
    std::vector<engine::Selectable*> found;
    VisibleUi::ForEachObject([&](GameObject* go) {
        // The name may be a plain object name or a path through its ancestors.
        if (!PathMatches(go, name)) return;
        for (auto& c : go->components())
            if (auto* b = dynamic_cast<engine::Selectable*>(c.get()); b && VisibleUi::Clickable(b)) {
                found.push_back(b);
                // One entry per object, even if it holds several selectables.
                break;
            }
    });
    // Objects are visited in draw order, so reversing puts the one drawn last, on top, at the
    // front, where Click takes it.
    std::reverse(found.begin(), found.end());
    return found;
}

int DriveSession::Run(const DriveScript& script, std::ostream& out, std::ostream& err) {
    int quitLine = 0;
    for (const DriveStep& step : script.steps) {
        std::string failure;
        if (quit())
            failure = "expected the game running, got it quit" +
                      (quitLine > 0 ? " at line " + std::to_string(quitLine) : std::string());
        else
            failure = Execute(step, out);
        if (!failure.empty()) {
            err << "line " << step.line << ": " << failure << "\n";
            app_->SendQuit();
            return 1;
        }
        // Remembers the step during which the quit was first seen, whether it was a quit command
        // or a tap that closed the game.
        if (quit() && quitLine == 0) quitLine = step.line;
    }
    app_->SendQuit();
    return 0;
}

std::string DriveSession::Execute(const DriveStep& step, std::ostream& out) {
    using K = DriveStep::Kind;
    const float w = static_cast<float>(engine::Screen::width()),
                h = static_cast<float>(engine::Screen::height());
    // Input events fire on the next frame.
    const double next = Now() + 1e-6;
    switch (step.kind) {
        case K::Wait:
            // Rounded to whole frames: 0.5 s is 30 frames, 0.01 s is 1, and 0.005 s is none.
            Frames(static_cast<int>(std::llround(step.seconds / kDriveFrame)));
            return {};
        case K::TapSide:
        case K::TapAt: {
            // Scripts measure y from the top, the engine from the bottom, hence 1 - y. At 540 by
            // 960, tap 0.5 0.25 lands at (270, 720), and tap left at (135, 480).
            engine::Vector2 p = step.kind == K::TapSide
                                    ? engine::Vector2{w * (step.name == "right" ? 0.75f : 0.25f), h * 0.5f}
                                    : engine::Vector2{step.x * w, (1 - step.y) * h};
            input_.Tap(next, p);
            Frames(2);  // the press, then the release
            return {};
        }
        case K::Click: {
            auto found = FindClickable(step.name);
            if (found.empty()) return "expected a visible, interactable " + step.name + ", got none";
            engine::Selectable* target = found.front();
            engine::Vector2 centre = target->rectTransform()->worldRect().center();
            // The tap goes through the normal input path, so whatever lies on top at the centre
            // would receive it. Checking first gives a failure that names the covering object,
            // instead of a click that goes astray.
            engine::Graphic* hit = engine::EventSystem::Raycast(centre);
            GameObject* hitObject = hit ? hit->gameObject() : nullptr;
            // A hit on a child, such as the label on a button, counts as a hit on the target.
            if (!IsWithin(hitObject, target->gameObject()))
                return "expected " + step.name + " clickable at its centre, got it covered by " +
                       (hitObject ? hitObject->name : std::string("nothing"));
            input_.Tap(next, centre);
            Frames(2);
            return {};
        }
        case K::Key: {
            engine::KeyCode k = step.name == "back"    ? engine::KeyCode::Escape
                                : step.name == "left"  ? engine::KeyCode::LeftArrow
                                : step.name == "right" ? engine::KeyCode::RightArrow
                                                       : engine::KeyCode::Space;
            input_.Key(next, k);
            Frames(1);
            return {};
        }
        case K::Focus:
            input_.Add({step.gained ? engine::ScriptedInput::Event::FocusGained
                                    : engine::ScriptedInput::Event::FocusLost,
                        next,
                        {}});
            Frames(1);
            return {};
        case K::Quit:
            input_.Add({engine::ScriptedInput::Event::Quit, next, {}});
            Frames(1);
            return {};
        case K::WaitFor: {
            // Shown, and done sliding in (buttons take no input while a popup animates).
            auto ready = [&] {
                State s = Inspect();
                const std::string& shown = step.popup ? s.popup : s.panel;
                return SameNameNoCase(shown, step.name) && CanvasController::AnimationCount() == 0;
            };
            const int limit = static_cast<int>(std::llround(step.seconds / kDriveFrame));
            // Checked before the first frame, so a timeout of 0 passes if the screen is already
            // there. With the default 10 s, up to 600 frames are stepped, with a check after each.
            for (int i = 0; !ready(); ++i) {
                if (i >= limit || quit()) {
                    // Inspected again, so the message names what is shown at the moment of giving
                    // up.
                    State s = Inspect();
                    std::ostringstream msg;
                    msg << "expected " << (step.popup ? "popup " : "panel ") << step.name << " within "
                        << step.seconds << " s, got " << (step.popup ? s.popup : s.panel);
                    return msg.str();
                }
                Frames(1);
            }
            return {};
        }
        case K::ExpectPanel: {
            State s = Inspect();
            // The name none matches when nothing is shown, because Inspect fills in that word.
            if (SameNameNoCase(s.panel, step.name)) return {};
            return "expected panel " + step.name + ", got " + s.panel;
        }
        case K::ExpectPopup: {
            State s = Inspect();
            if (SameNameNoCase(s.popup, step.name)) return {};
            return "expected popup " + step.name + ", got " + s.popup;
        }
        case K::ExpectLevel: {
            State s = Inspect();
            if (s.level == step.level) return {};
            return "expected level " + std::to_string(step.level) + ", got " +
                   (s.level > 0 ? std::to_string(s.level) : std::string("none"));
        }
        case K::ExpectState: {
            State s = Inspect();
            // Compared exactly; the parser lets through only the three spellings Inspect produces.
            if (s.state == step.name) return {};
            return "expected state " + step.name + ", got " +
                   (s.state.empty() ? std::string("none") : s.state);
        }
        case K::ExpectText: {
            State s = Inspect();
            // A match anywhere inside one visible text is enough, but a phrase split over two text
            // objects is not found.
            for (const std::string& t : s.texts)
                if (t.find(step.name) != std::string::npos) return {};
            return "expected text " + Quoted(step.name) + ", got " + nlohmann::json(s.texts).dump();
        }
        case K::Shot:
            return Shot(step.name);
        case K::Dump:
            out << Inspect().ToJson() << "\n";
            // Flushed so that a reader of the output gets each dump as it is made, ahead of any
            // later failure message.
            out.flush();
            return {};
    }
    return {};
}

std::string DriveSession::Shot(const std::string& file) {
    // Creates a renderer just for this picture. No frame is stepped, so taking a shot does not
    // advance the game's time.
    engine::RenderSystem* rs = app_->GetSystem<engine::RenderSystem>();
    std::string error;
    auto backend =
        engine::SdlRenderBackend::CreateOffscreen(engine::Screen::width(), engine::Screen::height(), &error);
    if (!rs || !backend) return "expected a shot " + file + ", got no offscreen renderer: " + error;
    // The frame as it stands, drawn once into pixels; the run itself stays on the null backend.
    rs->SetBackend(std::move(backend));
    rs->Render();
    // The parser accepts only plain file names, so joining keeps the picture inside the shots
    // directory.
    std::string path = (std::filesystem::path(options_.shotsDir) / file).string();
    bool saved = rs->SaveScreenshot(path);
    // Back to no backend only after saving, since the pixels belong to the backend, and before the
    // result is checked, so a failed write restores it too.
    rs->SetBackend(nullptr);
    if (!saved) return "expected a shot written to " + path + ", got a write error";
    return {};
}

}  // namespace app
