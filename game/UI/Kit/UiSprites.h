#pragma once
#include <memory>

namespace engine {
class Sprite;
}

namespace Sparkwell::UI {

// The shapes the kit's widgets are made of, drawn once in code and shared: white, to be tinted by
// the image colour. Rounded rectangles are 9-sliced, so one sprite fits any size with the same
// corner radius (in canvas units).
class UiSprites {
public:
    static std::shared_ptr<engine::Sprite> RoundedRect(float radius);
    // Only the outline of RoundedRect(radius), `width` thick.
    static std::shared_ptr<engine::Sprite> RoundedRim(float radius, float width);
    // A soft halo around a rounded rectangle, for shadows and glows; `spread` units wide.
    static std::shared_ptr<engine::Sprite> SoftShadow(float radius, float spread);
    static std::shared_ptr<engine::Sprite> Circle();
    // A ring whose band is `thickness` of the radius (0..1); fills radially for countdowns.
    static std::shared_ptr<engine::Sprite> Ring(float thickness);
    // Top-to-bottom fade (opaque at the top), stretched over banners and overlays.
    static std::shared_ptr<engine::Sprite> VerticalFade();
};

}  // namespace Sparkwell::UI
