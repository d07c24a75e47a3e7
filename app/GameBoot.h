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
    // The window asks for the privacy consent on a first start; scripted and headless runs play
    // a returning player who agreed before (nothing is stored).
    static inline bool askPrivacyConsent = false;
    // The document of --level-file, read and checked as `sim` does (LevelCheck::ReadPlayable), or
    // none with the reason in `error`.
    static std::optional<Sparkwell::Game::GameLevelData> ReadLevelFile(const std::string& path,
                                                                       std::string& error);
    // Registers the game's scenes and loads the first one, the loading screen; once the game
    // scene is ready the game opens the level the command line names, else what its flow opens.
    static void Start(const CommandLine& cl, const std::optional<Sparkwell::Game::GameLevelData>& fileLevel);
    // The host's rules after each frame: outside a level the back key quits while there is no menu
    // to go back to.
    static void AfterFrame(engine::App& app);
};

}  // namespace app
