#pragma once
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace Sparkwell::Content {

// The game's pictures, drawn in code at start-up (no image files ship with the game).
class ProceduralArt {
public:
    // Colour scheme 0: five block colours, index 0 yellow and index 2 red. Each hue also differs
    // in brightness, so the blocks stay apart for colour-blind players.
    static std::vector<engine::Color> BlockPalette();

    // White block pictures the renderer tints with the block colour. Unlit blocks are a dim,
    // flat fill with a faint rim; lit ones are bright with a glowing core.
    static std::shared_ptr<engine::Sprite> BoxSprite(bool lit);
    static std::shared_ptr<engine::Sprite> CircleSprite(bool lit);
    static std::shared_ptr<engine::Texture> FillTexture(bool lit);
    // Outline strip texture: v 0..0.5 is the plain edge, v 0.5..1 the spiked edge; repeats in u.
    // Teeth of the spiked row along one repeat of the outline texture.
    static constexpr int kOutlineTeeth = 6;
    static std::shared_ptr<engine::Texture> OutlineTexture(bool lit);
    static std::shared_ptr<engine::Sprite> PolyDot();
    static std::shared_ptr<engine::Sprite> Star(bool filled);
    static std::shared_ptr<engine::Sprite> WallSprite();
    static std::shared_ptr<engine::Sprite> Disc(int size, engine::Color c, float softness);
    static std::shared_ptr<engine::Sprite> Background();
    // A glowing ring (the entrance portal).
    static std::shared_ptr<engine::Sprite> Ring();
};

}  // namespace Sparkwell::Content
