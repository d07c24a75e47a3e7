#pragma once
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/DriveScript.h"
#include "engine/core/App.h"
#include "engine/core/ScriptedInput.h"

namespace engine {
class GameObject;
class Selectable;
}  // namespace engine

namespace app {

// The whole game headless, from its first scene, played by a drive script at 60 frames per
// second of simulated real time. Input reaches the game through the engine's scripted input, as
// a window's would. The caller sets up the environment (data directory, resources) first.
class DriveSession {
public:
    struct Options {
        int width = 540, height = 960;
        std::string shotsDir = ".";
        CommandLine commandLine;  // the game's start options (language, font)
    };
    // What the screen shows, as `dump` prints it.
    struct State {
        std::string panel, popup;  // "none" when nothing is shown
        int level = 0;             // one-based, 0 without a level
        std::string state;         // player state, empty without a player
        int lit = 0, blocks = 0;
        std::vector<std::string> texts, buttons;
        std::string ToJson() const;
    };

    explicit DriveSession(const Options& options);
    ~DriveSession();

    // Runs every step; 0 when all ran and held, else 1 with "line N: expected …, got …" on err.
    // The game ends after the last step as a quit does.
    int Run(const DriveScript& script, std::ostream& out, std::ostream& err);

    State Inspect() const;
    // Visible, interactable UI objects named `name`, or `Ancestor/…/Name`, top-most first.
    std::vector<engine::Selectable*> FindClickable(const std::string& name) const;
    // Advances whole frames of 1/60 s; stops early when the game quits.
    void Frames(int n);
    engine::App& app() { return *app_; }
    bool quit() const { return app_->quitRequested(); }

private:
    // Empty when the step held, else what was expected and what was found.
    std::string Execute(const DriveStep& step, std::ostream& out);
    std::string Shot(const std::string& file);
    double Now() const;

    Options options_;
    std::unique_ptr<engine::App> app_;
    engine::ScriptedInput input_;
};

}  // namespace app
