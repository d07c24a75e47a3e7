#pragma once
#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace engine {
class Sprite;
}

namespace Sparkwell::Content {

// Grid and announcement icons drawn from the skin's own model: the dressed figure is built for a
// moment, its sprites rasterized into a texture, and the objects destroyed again.
class SkinIcons {
public:
    enum class Style { Plain, Highlighted, Circle };
    // Null for an unknown model path or without a scene to build in.
    static std::shared_ptr<engine::Sprite> Render(const std::string& modelPath, Style style, int size = 256);
};

}  // namespace Sparkwell::Content
