#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace engine {
class GameObject;
}

namespace Sparkwell::Content {

// What the boosters put on the character's feet, drawn in the figure's style (dark rim, flat
// fills with a soft top light). Each is attached to both shins, switched off, so every skin built
// on the figure carries them.
class BoosterDecorationArt {
public:
    enum class Style { MetalBoots = 1, SpringShoes = 2, Both = 3 };

    // One filled part of a drawing: its signed distance (world units) and its colour at a point.
    struct PaintLayer {
        std::function<float(float, float)> sdf;
        std::function<engine::Color(float, float)> fill;
    };
    // Rasterises parts (first on top) over `area` with the figure's dark rim round their union and
    // thin dark lines where a part lies over another; the pivot is the area's point (0, 0).
    static std::shared_ptr<engine::Sprite> Paint(const std::vector<PaintLayer>& layers, engine::Rect area,
                                                 float pixelsPerUnit, float inkWidth, float shade = 1);
    // The parts of a style, about the foot end of the shin.
    static std::vector<PaintLayer> Layers(Style style);

    // Object names under each shin.
    static const char* Name(Style style);
    // A sprite with its pivot at the foot end of the shin; `back` is the shaded one for the back leg.
    static std::shared_ptr<engine::Sprite> Sprite(Style style, bool back);
    // Adds the three decorations, switched off, to both shins of a figure built by CharacterArt.
    static void Attach(engine::GameObject* character);
    // The decorations of one style on a figure (front and back shin), for the player's lists.
    static std::vector<engine::GameObject*> Find(engine::GameObject* character, Style style);
};

}  // namespace Sparkwell::Content
