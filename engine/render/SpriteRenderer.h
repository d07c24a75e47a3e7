#pragma once
#include <memory>

#include "engine/render/ColorTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

enum class SpriteDrawMode {
    Simple,  // the sprite at its own size
    Sliced,  // stretched to `size`, borders kept (9-slice)
    Tiled    // repeated over `size` from its bottom-left corner; the last row and column are cut
};

// Draws a sprite on the object, tinted by color and the material's colour. flipX / flipY mirror it
// about its pivot.
class SpriteRenderer : public Renderer, public ColorTarget {
public:
    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    // Sets `size` to the sprite's size while it is still zero.
    void SetSprite(std::shared_ptr<Sprite> s);

    Color color = Color::white();
    bool flipX = false;
    bool flipY = false;
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    // World size in Sliced and Tiled modes (the pivot keeps its place in it).
    Vector2 size;

    // The drawn rectangle in the object's local space.
    Rect localRect() const;
    Bounds bounds() const override;
    void Draw(DrawList& list, const SortKey& key) override;

    Color animatedColor() const override { return color; }
    void SetAnimatedColor(Color c) override { color = c; }

private:
    std::shared_ptr<Sprite> sprite_;
};

}  // namespace engine
