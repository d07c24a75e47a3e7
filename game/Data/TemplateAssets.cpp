/*
 * Finds templates by scanning the registry's lists, where the first match wins. ArrowToTemplate
 * searches the object it is called on, while the two static lookups go through Instance() and log
 * an error on a miss. The pointers they return lead into the registry's vectors, so they last only
 * while those stay unchanged.
 */
#include "game/Data/TemplateAssets.h"

#include "engine/core/Log.h"
#include "game/Content/ContentLibrary.h"
#include "game/Game/CollectibleEffect.h"
#include "game/Game/ShapeType.h"

namespace Sparkwell::Data {

const engine::Prefab* TemplateAssets::ArrowToTemplate(ArrowType type) const {
    for (auto& a : arrowToTemplatesList)
        if (a.type == type) return &a.template_;
    return nullptr;
}

const BlockTemplate* TemplateAssets::GetBlock(Game::ShapeType shapeType) {
    // A null instance skips the scan and ends in the same logged error as an unknown shape.
    if (TemplateAssets* t = Instance())
        for (auto& b : t->blocks)
            if (b.shape == shapeType) return &b;
    engine::Log::Error("No block with shape: " + std::string(Game::ShapeTypeName(shapeType)));
    return nullptr;
}

const CollectibleTemplate* TemplateAssets::GetCollectible(Game::CollectibleEffect ce) {
    if (TemplateAssets* t = Instance())
        for (auto& c : t->collectibles)
            if (c.effect == ce) return &c;
    engine::Log::Error("No collectible with effect: " + std::string(Game::CollectibleEffectName(ce)));
    return nullptr;
}

std::unique_ptr<TemplateAssets> TemplateAssets::LoadAsset(const std::string&) {
    return Content::ContentLibrary::MakeTemplateAssets();
}

}  // namespace Sparkwell::Data
