#pragma once
#include <memory>
#include <string>

#include "game/Data/PlayerData.h"

namespace Sparkwell::Data {

// Where the single player record lives: loaded from the preference store on first use and kept
// for the rest of the run.
class GameDataBase {
public:
    // Preference key of the (empty) game data document.
    static inline const std::string gameDataPath = "gameData.dat";

    static Data::PlayerData& PlayerData();
    // Writes the game data document, which carries nothing.
    static void SaveGameData();
    // Puts the game data document in the store without writing the store to disk.
    static void StoreGameData();
    // Forgets the loaded record; the next access loads it again from the store (a different
    // data directory, tests).
    static void Unload();

private:
    static std::unique_ptr<Data::PlayerData>& Loaded();
};

}  // namespace Sparkwell::Data
