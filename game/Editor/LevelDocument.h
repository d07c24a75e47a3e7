#pragma once
#include <functional>
#include <optional>
#include <string>

#include "game/Game/GameLevelData.h"

namespace Sparkwell::Editor {

// The level being edited and where it lives on disk. Its text is exactly what the game's writer
// makes, so a document opened and saved unchanged keeps every byte.
class LevelDocument {
public:
    // A playability check beyond the reader's limits and rules (the headless trial run of
    // check-levels): the reason, or an empty string.
    using Checker = std::function<std::string(const Game::GameLevelData&)>;

    Game::GameLevelData data;
    std::string path;     // empty until saved once
    int levelNumber = 0;  // one-based, 0 for a file of no shipped level

    // Reads a level file as the game does; none with "FILE: reason".
    static std::optional<LevelDocument> Open(const std::string& path, std::string& error);
    // The shipped level N (resources/GameLevels/Level_NNN.json).
    static std::optional<LevelDocument> OpenLevel(int number, std::string& error);
    static std::string LevelPath(int number);
    // A small playable level to start from: a start block under the player, a goal block, a fresh uid.
    static LevelDocument FromTemplate();

    // The document as written: the game's indented JSON and a final newline.
    std::string Text() const;
    // The first reason the game would refuse the document (reader limits, playability rules, then
    // `check`), or an empty string.
    std::string Problem(const Checker& check) const;
    // Writes atomically (a temporary file beside it, flushed, renamed over `target`); refuses a
    // document with a problem and leaves the old file as it was. False with the reason. A document
    // without a uid is given one (and version 1) as it is written.
    bool Save(const std::string& target, const Checker& check, std::string& error);
};

}  // namespace Sparkwell::Editor
