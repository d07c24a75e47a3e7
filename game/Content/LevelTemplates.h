#pragma once
#include "engine/core/Prefab.h"

namespace Sparkwell::Content {

// Builders of the level's objects: blocks, walls, markers, zones, pick-ups, the player's body.
struct LevelTemplates {
    static engine::Prefab Block();
    static engine::Prefab Wall();
    static engine::Prefab StarDummy();
    static engine::Prefab ReviveZone();
    static engine::Prefab StarCollectible();
    static engine::Prefab PlayerDummy();
    static engine::Prefab GameLevelClean();
    static engine::Prefab Player();
    static engine::Prefab TutorialText();
    static engine::Prefab ObjectPoolService();
};

}  // namespace Sparkwell::Content
