#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

namespace engine {

class Canvas;
class RectTransform;

// What a graphic draws into: the frame's screen-space list, the canvas layer's sort key and the
// alpha of the canvas groups above it.
struct UiDrawContext {
    DrawList& list;
    SortKey key;
    float groupAlpha = 1;
};

// Base of everything the canvas draws. `color` is the graphic's own colour (tweens fade its
// alpha); the renderer colour is a second multiplier owned by the widgets (button tints, a
// toggle's check mark). A raycast target takes the pointer even where it draws nothing.
class Graphic : public Behaviour {
public:
    Color color = Color::white();
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
    // The nearest enabled canvas above (or on) this object.
    Canvas* canvas() const;

    Color rendererColor() const { return rendererColor_; }
    void SetRendererColor(Color c) { rendererColor_ = c; }
    // color × renderer colour, with the canvas-group alpha applied.
    Color FinalColor(float groupAlpha) const;

    // Whether a screen point hits this graphic (its rectangle, by default).
    virtual bool Raycast(Vector2 screenPoint) const;
    // Submits the graphic; called by the canvas renderer in draw order.
    virtual void Draw(UiDrawContext& ctx) const = 0;

private:
    Color rendererColor_ = Color::white();
};

}  // namespace engine
