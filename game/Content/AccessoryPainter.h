#pragma once
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace Sparkwell::Content {

// Paints a small accessory sprite for the character from signed-distance shapes, in world units
// around the point it is attached at. Shapes are painted in order (later ones on top) and the
// silhouette of all of them gets the figure's dark rim, so accessories read on any block colour.
class AccessoryPainter {
public:
    AccessoryPainter& Circle(engine::Vector2 c, float r, engine::Color color);
    AccessoryPainter& Capsule(engine::Vector2 a, engine::Vector2 b, float r, engine::Color color);
    // A box of half extents `half`, corners rounded by `round`, turned by `degrees`.
    AccessoryPainter& Box(engine::Vector2 c, engine::Vector2 half, float round, engine::Color color,
                          float degrees = 0);
    // A simple polygon (either winding), corners rounded by `round`.
    AccessoryPainter& Polygon(std::vector<engine::Vector2> points, engine::Color color, float round = 0);
    // The next shapes are details: painted, but not part of the silhouette that gets the rim
    // (lines and marks inside the accessory). `line` draws them as outlines of that width instead.
    AccessoryPainter& Details(bool on = true);
    // A soft glow around everything painted so far (a glowing core); added outside the rim.
    AccessoryPainter& Glow(engine::Color color, float width);

    // The sprite, its pivot on the attachment point. Null when nothing was painted.
    std::shared_ptr<engine::Sprite> Paint(const char* name) const;

private:
    enum class Kind { Circle, Capsule, Box, Polygon };
    struct Shape {
        Kind kind;
        engine::Vector2 a, b;  // centre / ends; box half extents in b
        float r = 0, degrees = 0;
        std::vector<engine::Vector2> points;
        engine::Color color;
        bool detail = false;
    };
    static float Distance(const Shape& s, engine::Vector2 p);
    std::vector<Shape> shapes_;
    bool detail_ = false;
    engine::Color glowColor_;
    float glowWidth_ = 0;
};

}  // namespace Sparkwell::Content
