/*
 * Declares the registry of prefabs, some held as single members and some in lists keyed by shape,
 * effect or arrow type. The key structs pair one enumerator with one prefab, and the lookups
 * return a pointer to the stored entry rather than a copy.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Prefab.h"
#include "game/Data/ArrowType.h"
#include "game/Game/CollectibleEffect.h"
#include "game/Game/ShapeType.h"
#include "game/Singletons/SingletonAsset.h"

namespace Sparkwell::Data {

// GetBlock stops at the first entry with the wanted shape, so a later duplicate is not reached.
struct BlockTemplate {
    Game::ShapeType shape = Game::ShapeType::Box;
    engine::Prefab prefab;
};

struct CollectibleTemplate {
    Game::CollectibleEffect effect = Game::CollectibleEffect::None;
    engine::Prefab prefab;
};

struct ArrowToTemplate {
    ArrowType type = ArrowType::Move;
    // The trailing underscore is needed because template is a C++ keyword.
    engine::Prefab template_;
    std::string ToString() const { return std::string(ArrowTypeName(type)); }
};

// The registry of object templates the game clones by role.
class TemplateAssets : public Singletons::SingletonAsset<TemplateAssets> {
public:
    bool createDict = false;
    std::vector<BlockTemplate> blocks;
    engine::Prefab wall;
    engine::Prefab starDummy;
    engine::Prefab reviveZone;
    std::vector<CollectibleTemplate> collectibles;
    engine::Prefab effector;
    engine::Prefab playerDummy;
    engine::Prefab moveArrow, rotateArrow;
    engine::Prefab effectorArrow;
    // Inside this class ArrowToTemplate names the member function, so the struct of that name
    // needs the Data:: qualifier.
    std::vector<Data::ArrowToTemplate> arrowToTemplatesList;
    engine::Prefab spikes;
    engine::Prefab spikesRound;
    engine::Prefab explodeParts;
    engine::Prefab pivotRotator;
    engine::Prefab shapeMesh;
    engine::Prefab lineMesher;
    engine::Prefab gameLevelClean;
    engine::Prefab auraParticles;

    // Null when no entry has that type.
    const engine::Prefab* ArrowToTemplate(ArrowType type) const;
    // Logged and null when missing.
    static const BlockTemplate* GetBlock(Game::ShapeType shapeType);
    static const CollectibleTemplate* GetCollectible(Game::CollectibleEffect ce);

    // The name is ignored: the content library builds the registry, and the caller owns the
    // result.
    static std::unique_ptr<TemplateAssets> LoadAsset(const std::string& name);
};

}  // namespace Sparkwell::Data
