#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "game/Data/BlockSettings.h"
#include "game/Data/CameraFocusSettings.h"
#include "game/Data/GameSettingsBase.h"
#include "game/Data/InGameSettings.h"
#include "game/Data/LevelSettings.h"
#include "game/Data/PlayerSettings.h"
#include "game/Singletons/SingletonAsset.h"

namespace Sparkwell::Data {

// The game's tuning values, loaded from the settings asset "GameSettings" on first use. Callers
// read the groups through the static accessors every time, never caching them.
class GameSettings : public GameSettingsBase, public Singletons::SingletonAsset<GameSettings> {
public:
    BlockSettings block;
    InGameSettings ingame;
    PlayerSettings player;
    CameraFocusSettings cameraFocus;
    LevelSettings level;

    // Without the asset (reported once by the asset loader) these serve the built-in defaults.
    static BlockSettings& Block() { return Current().block; }
    static InGameSettings& InGame() { return Current().ingame; }
    static PlayerSettings& Player() { return Current().player; }
    static CameraFocusSettings& CameraFocus() { return Current().cameraFocus; }
    static LevelSettings& Level() { return Current().level; }

    // The export document: the groups block, ingame, player and cameraFocus, and levelSettings
    // as null; indented.
    std::string SaveJson() const;
    // Replaces the four exported groups with those of an export document (values it lacks take
    // their defaults). A document that is not valid, lacks a group or holds a bad value is
    // rejected with a logged reason and changes nothing. The level group is never touched.
    bool LoadJson(const std::string& json);
    // Write the export to filePath, or read it back from there; false (logged) on failure.
    bool Save() const;
    bool Load();

    // The asset: every group from its key; a missing value keeps its default, a bad one is
    // logged and keeps its default.
    static std::unique_ptr<GameSettings> FromAssetJson(const nlohmann::json& doc);
    static std::unique_ptr<GameSettings> LoadAsset(const std::string& name);
    static void Unload();

private:
    static GameSettings& Current();
    static inline bool _usingDefaults = false;
};

}  // namespace Sparkwell::Data
