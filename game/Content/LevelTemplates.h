#pragma once
#include "engine/core/Prefab.h"
#include "game/Game/CollectibleEffect.h"

namespace Sparkwell::Content {

// Builders of the level's objects: blocks, walls, markers, zones, pick-ups, the player's body.
struct LevelTemplates {
    static engine::Prefab Block();
    static engine::Prefab Wall();
    static engine::Prefab StarDummy();
    static engine::Prefab ReviveZone();
    static engine::Prefab StarCollectible();
    // The other pick-ups: a glowing orb in the effect's colour.
    static engine::Prefab EffectCollectible(Game::CollectibleEffect effect);
    static engine::Prefab PlayerDummy();
    static engine::Prefab GameLevelClean();
    static engine::Prefab Player();
    static engine::Prefab TutorialText();
    static engine::Prefab ObjectPoolService();
};

}  // namespace Sparkwell::Content
