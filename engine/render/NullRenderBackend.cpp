/*
 * Reports the constructor's size per axis; an axis given as zero or less follows Screen, read anew
 * at each call.
 */
#include "engine/render/NullRenderBackend.h"

#include "engine/core/Input.h"

namespace engine {

NullRenderBackend::NullRenderBackend(int width, int height)
    : width_(width > 0 ? width : 0), height_(height > 0 ? height : 0) {}

int NullRenderBackend::screenWidth() const { return width_ > 0 ? width_ : Screen::width(); }
int NullRenderBackend::screenHeight() const { return height_ > 0 ? height_ : Screen::height(); }

}  // namespace engine
