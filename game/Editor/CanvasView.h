#pragma once
#include "engine/core/Math.h"

namespace Sparkwell::Editor {

// The canvas's camera: which part of the level shows in which window rectangle. World y is up,
// window y is down.
struct CanvasView {
    float x = 0, y = 0, w = 1, h = 1;  // canvas rectangle in window pixels
    engine::Vector2 centre{};          // level point at the canvas centre
    float halfHeight = 12;             // level units from the centre to the top edge

    float UnitsPerPixel() const { return 2 * halfHeight / h; }
    engine::Vector2 ToScreen(engine::Vector2 world) const {
        float s = 1 / UnitsPerPixel();
        return {x + w * 0.5f + (world.x - centre.x) * s, y + h * 0.5f - (world.y - centre.y) * s};
    }
    engine::Vector2 ToWorld(engine::Vector2 screen) const {
        float u = UnitsPerPixel();
        return {centre.x + (screen.x - x - w * 0.5f) * u, centre.y - (screen.y - y - h * 0.5f) * u};
    }
    bool Inside(engine::Vector2 screen) const {
        return screen.x >= x && screen.x < x + w && screen.y >= y && screen.y < y + h;
    }
    // Zooms by `factor` keeping the level point under `screen` where it is.
    void ZoomAt(engine::Vector2 screen, float factor) {
        engine::Vector2 before = ToWorld(screen);
        halfHeight =
            halfHeight * factor < 1.5f ? 1.5f : (halfHeight * factor > 400 ? 400 : halfHeight * factor);
        engine::Vector2 after = ToWorld(screen);
        centre += before - after;
    }
};

}  // namespace Sparkwell::Editor
