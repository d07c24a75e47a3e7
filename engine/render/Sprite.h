#pragma once
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

// A rectangle of a texture with a pivot, drawn at pixelsPerUnit texels per world unit.
class Sprite {
public:
    // rect: texels, origin bottom-left; pivot: fraction of the rect (0.5, 0.5 = centre);
    // border: the 9-slice margins in texels (left, bottom, right, top).
    // nullptr with a logged error for a missing texture, a rect outside it or a non-positive scale.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect rect,
                                          Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.0f,
                                          Vector4 border = {});
    // The whole texture.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, float pixelsPerUnit = 100.0f);

    const std::shared_ptr<Texture>& texture() const { return texture_; }
    Rect rect() const { return rect_; }
    Vector2 pivot() const { return pivot_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    Vector4 border() const { return border_; }
    bool hasBorder() const { return border_.x > 0 || border_.y > 0 || border_.z > 0 || border_.w > 0; }

    // Size in world units.
    Vector2 size() const { return {rect_.width / pixelsPerUnit_, rect_.height / pixelsPerUnit_}; }
    // The sprite's extent around its pivot, in world units.
    Rect localBounds() const;
    // rect() in texture coordinates.
    Rect uvRect() const;

    std::string name;

private:
    Sprite() = default;
    std::shared_ptr<Texture> texture_;
    Rect rect_;
    Vector2 pivot_;
    float pixelsPerUnit_ = 100;
    Vector4 border_;
};

}  // namespace engine
