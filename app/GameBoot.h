#pragma once
#include <optional>
#include <string>

#include "app/CommandLine.h"
#include "game/Game/GameLevelData.h"

namespace engine {
class App;
}

namespace app {

// The game's start and its host rules, shared by `play` (a window) and `drive` (headless), so
// both run the same game from the same first scene.
class GameBoot {
public:
    // The document of --level-file, or none with the reason in `error`.
    static std::optional<Sparkwell::Game::GameLevelData> ReadLevelFile(const std::string& path, std::string& error);
    // Registers the game's scenes, builds the first one and starts the level the command line
    // names (a file level replays itself after it ends).
    static void Start(const CommandLine& cl, const std::optional<Sparkwell::Game::GameLevelData>& fileLevel);
    // The host's rules after each frame: the back key quits while there is no menu to go back to.
    static void AfterFrame(engine::App& app);
};

}  // namespace app
