#pragma once
#include <optional>
#include <string>

#include "game/Game/GameLevelData.h"

namespace app {

// Whether a level document can be played, as far as a run without a player can tell. Used by
// `check-levels` and before a level file is played (`sim`, `play`): a level it passes builds every
// collider, starts the player above the kill height, keeps the player alive until the first tap and
// never gives the player a non-finite position.
class LevelCheck {
public:
    // How long the player waits for the first tap, and how long the level is then played with taps.
    static constexpr double kWaitSeconds = 10;
    static constexpr double kPlaySeconds = 10;

    // The first problem, as "key path: reason", or an empty string. Builds the level headless in its
    // own session: call it while no other session or game runs.
    static std::string Check(const Sparkwell::Game::GameLevelData& data, const std::string& name);

    // A level file as `sim` and `play` take it: read (GameLevelData::ReadFile) and checked; none with
    // "FILE: reason" in `error`.
    static std::optional<Sparkwell::Game::GameLevelData> ReadPlayable(const std::string& path,
                                                                      std::string& error);

    // The level's name from its file: the file name without folders and extension.
    static std::string NameOf(const std::string& path);
};

}  // namespace app
