/*
 * Gives the mask's clip area as its rectangle's world bounds, empty without a RectTransform.
 */
#include "engine/ui/RectMask2D.h"

#include "engine/ui/RectTransform.h"

namespace engine {

Rect RectMask2D::clipRect() const {
    auto* rt = dynamic_cast<RectTransform*>(transform());
    return rt ? rt->worldRect() : Rect{};
}

}  // namespace engine
