/*
 * Builds sprites whose arguments are checked once, at creation, and derives their world and
 * texture rectangles on request. Both Create overloads go through the longer one, which logs and
 * returns null at the first check that fails. The scale and rectangle checks there are what let
 * the later divisions go untested.
 */
#include "engine/render/Sprite.h"

#include "engine/core/Log.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot,
                                       float pixelsPerUnit, Vector4 border) {
    if (!texture) {
        Log::Error("Sprite: no texture");
        return nullptr;
    }
    // Written as a negated comparison so that NaN is rejected along with zero and negatives.
    if (!(pixelsPerUnit > 0)) {
        Log::Error("Sprite: pixelsPerUnit must be positive");
        return nullptr;
    }
    if (!(rect.width > 0 && rect.height > 0) || rect.x < 0 || rect.y < 0 || rect.xMax() > texture->width() ||
        rect.yMax() > texture->height()) {
        Log::Error("Sprite: rect lies outside the texture '" + texture->name + "'");
        return nullptr;
    }
    if (border.x < 0 || border.y < 0 || border.z < 0 || border.w < 0 || border.x + border.z > rect.width ||
        border.y + border.w > rect.height) {
        Log::Error("Sprite: border does not fit the rect");
        return nullptr;
    }
    auto s = std::shared_ptr<Sprite>(new Sprite());
    s->texture_ = std::move(texture);
    s->rect_ = rect;
    s->pivot_ = pivot;
    s->pixelsPerUnit_ = pixelsPerUnit;
    s->border_ = border;
    // Read through texture_ because the parameter has already been moved from.
    s->name = s->texture_->name;
    return s;
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, float pixelsPerUnit) {
    if (!texture) {
        Log::Error("Sprite: no texture");
        return nullptr;
    }
    Rect r(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
    return Create(std::move(texture), r, {0.5f, 0.5f}, pixelsPerUnit);
}

Rect Sprite::localBounds() const {
    Vector2 s = size();
    // The pivot lands on the local origin: a 2 by 1 sprite with pivot (0.5, 0) gives x -1, y 0.
    return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

Rect Sprite::uvRect() const {
    float w = static_cast<float>(texture_->width()), h = static_cast<float>(texture_->height());
    return {rect_.x / w, rect_.y / h, rect_.width / w, rect_.height / h};
}

}  // namespace engine
