/*
 * Answers lookups on the registry: colours and materials by scheme and colour index, sprites by
 * shape or tutorial image. Both indexes go through Reduce, which wraps them round the list and
 * throws when the list is empty or the result is negative. The sprite lookups scan their list and
 * take the first match.
 */
#include "game/Data/SpriteAssets.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "game/Content/ContentLibrary.h"
#include "game/Game/ShapeType.h"

namespace Sparkwell::Data {
namespace {
// Index reduction that keeps the dividend's sign, so a negative index fails the lookup.
size_t Reduce(int index, size_t count, const char* what) {
    if (count == 0) throw std::out_of_range(std::string("SpriteAssets: empty ") + what);
    // With 5 entries, 7 gives 2 and -1 stays -1, which the next line rejects; -5 gives 0 and
    // passes.
    int r = index % static_cast<int>(count);
    if (r < 0) throw std::out_of_range(std::string("SpriteAssets: negative ") + what + " index");
    return static_cast<size_t>(r);
}
}  // namespace

engine::Color SpriteAssets::GetColorFromScheme(int scheme, int color) const {
    const ColorScheme& s = colorSchemes[Reduce(scheme, colorSchemes.size(), "colour scheme list")];
    return s.colors[Reduce(color, s.colors.size(), "colour list")];
}

std::shared_ptr<engine::Material> SpriteAssets::GetColorFillMatFromScheme(int scheme, int color) const {
    const ColorScheme& s = colorSchemes[Reduce(scheme, colorSchemes.size(), "colour scheme list")];
    // Wraps by the number of colours, not of materials, so a colour and its material share one
    // index; at() throws if the scheme has fewer materials.
    return s.colorFillMats.at(Reduce(color, s.colors.size(), "colour list"));
}

std::shared_ptr<engine::Material> SpriteAssets::GetColorOutlineMatFromScheme(int scheme, int color) const {
    const ColorScheme& s = colorSchemes[Reduce(scheme, colorSchemes.size(), "colour scheme list")];
    return s.colorOutlineMats.at(Reduce(color, s.colors.size(), "colour list"));
}

const BlockSprites* SpriteAssets::GetBlockSprite(Game::ShapeType st) const {
    for (auto& b : blockSprites)
        if (b.shape == st) return &b;
    engine::Log::Warning("No BlockSprite for shape: " + std::string(Game::ShapeTypeName(st)));
    // Points into the vector, so it holds only until blockSprites changes.
    return blockSprites.empty() ? nullptr : &blockSprites.front();
}

SpriteAssets::Sprite SpriteAssets::GetTutorialImage(Game::TutorialImages imgType) const {
    for (auto& t : tutorialImages)
        if (t.imgType == imgType) return t.sprite;
    return nullptr;
}

std::unique_ptr<SpriteAssets> SpriteAssets::LoadAsset(const std::string&) {
    return Content::ContentLibrary::MakeSpriteAssets();
}

}  // namespace Sparkwell::Data
