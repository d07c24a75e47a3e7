#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/Game/GameLevelData.h"

namespace engine {
class App;
}

namespace Sparkwell::Game {
class GameLevel;
}

namespace Sparkwell::Editor {

// A winning tap script found by the solver, with the player's path when replayed and, for each
// tap, the span of times around it that still wins (its decision window).
struct SolverRoute {
    struct Tap {
        char side = 'R';
        double t = 0;
        double earliest = 0, latest = 0;  // the window; both equal t when only t was tried
        engine::Vector2 at{};             // where the player was at the tap
    };
    std::vector<Tap> taps;
    std::vector<engine::Vector2> path;
    bool won = false;
    std::string summary;  // "won at 4.2 s with 3 taps" or why nothing was found
};

// What the editor needs from the program around it: the game built from a document (one at a
// time in a process), the checks of check-levels, play-tests as `sim` runs them, flights of the
// player, and the solver.
class EditorHost {
public:
    virtual ~EditorHost() = default;

    // Builds the document as the game does, frozen before the first tap, for drawing; null with the
    // reason when it cannot be built. Replaces whatever was shown.
    virtual Game::GameLevel* ShowLevel(const Game::GameLevelData& level, std::string& error) = 0;
    // Draws one frame of what ShowLevel built, through Camera::main as the editor placed it.
    virtual void RenderShown() = 0;
    // Drops the shown level.
    virtual void DropShown() = 0;
    // The engine App of the shown level (null when none), for code that reaches into its scene.
    virtual engine::App* shownApp() = 0;

    // The reason check-levels would refuse the document, or an empty string. Callable from any
    // thread (the editor runs it beside the window's).
    virtual std::string Check(const Game::GameLevelData& level) = 0;

    // Play-test in the window, as `sim` plays (the game scene, the level started by the game
    // manager); Step runs one real-time frame and says whether the level still runs.
    virtual bool StartPlay(const Game::GameLevelData& level, std::string& error) = 0;
    virtual bool StepPlay(double seconds) = 0;
    virtual std::string PlayStatus() const = 0;
    virtual void StopPlay() = 0;

    // The player's paths for jumps (side 'L' or 'R', one or two taps), each made after it has
    // entered at its start point and settled; an empty path when it never settles. The flights are
    // flown a slice at a time between the editor's frames: StepFlights runs them for about
    // `budgetSeconds` and says whether all are done; a new start drops flights under way.
    struct Jump {
        engine::Vector2 start{};
        char side = 'R';
        bool doubleJump = false;
    };
    virtual void StartFlights(const Game::GameLevelData& level, const std::vector<Jump>& jumps) = 0;
    virtual bool StepFlights(double budgetSeconds) = 0;
    virtual std::vector<std::vector<engine::Vector2>> TakeFlights() = 0;

    // Starts the solver on the document; Poll gives its route once it finished.
    virtual void StartSolve(const Game::GameLevelData& level) = 0;
    virtual std::optional<SolverRoute> PollSolve() = 0;
    virtual bool solving() const = 0;
};

}  // namespace Sparkwell::Editor
