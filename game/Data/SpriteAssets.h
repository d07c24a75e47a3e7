#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "game/Data/ColorScheme.h"
#include "game/Game/ShapeType.h"
#include "game/Game/TutorialImages.h"
#include "game/Singletons/SingletonAsset.h"

namespace Sparkwell::Data {

struct BlockSprites {
    Game::ShapeType shape = Game::ShapeType::Box;
    std::shared_ptr<engine::Sprite> lit;
    std::shared_ptr<engine::Sprite> unlit;
};

struct TutorialImageData {
    Game::TutorialImages imgType = Game::TutorialImages::None;
    std::shared_ptr<engine::Sprite> sprite;
};

// The registry of sprites, outline textures and colour schemes.
class SpriteAssets : public Singletons::SingletonAsset<SpriteAssets> {
public:
    using Sprite = std::shared_ptr<engine::Sprite>;

    std::vector<BlockSprites> blockSprites;
    Sprite polyDot;
    std::vector<ColorScheme> colorSchemes;
    std::shared_ptr<engine::Texture> outlineUnlit, outlineLit;
    // Teeth along one repeat of the outlines' spiked row: a short spiked run shows whole teeth.
    int outlineTeeth = 0;
    std::vector<TutorialImageData> tutorialImages;
    Sprite effectorAttractArrow, effectorDeflectArrow;
    Sprite starFilled, starEmpty;
    Sprite auraOrb, aura;
    Sprite boosterIconShoes, boosterIconBoots, boosterIconAura, boosterIconSmallShoes, boosterIconSmallBoots,
        boosterIconSmallAura, boosterIconBigShoes, boosterIconBigBoots, boosterIconBigAura;
    Sprite boosterSelectedFrame, boosterUnselectedFrame, boosterSelectedCheckmark, boosterAddMore,
        boosterLock;
    Sprite boosterButtonShoesDefault, boosterButtonBootsDefault, boosterButtonAuraDefault;

    engine::Color GetColorFromScheme(int scheme, int color) const;
    std::shared_ptr<engine::Material> GetColorFillMatFromScheme(int scheme, int color) const;
    std::shared_ptr<engine::Material> GetColorOutlineMatFromScheme(int scheme, int color) const;
    // Falls back to the first entry (with a warning) when no entry has that shape.
    const BlockSprites* GetBlockSprite(Game::ShapeType st) const;
    Sprite GetTutorialImage(Game::TutorialImages imgType) const;

    // The game's registry, drawn by the content module.
    static std::unique_ptr<SpriteAssets> LoadAsset(const std::string& name);
    // Number of colours of scheme 0 (the block palette).
    int paletteSize() const {
        return colorSchemes.empty() ? 0 : static_cast<int>(colorSchemes[0].colors.size());
    }
};

}  // namespace Sparkwell::Data
