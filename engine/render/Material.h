#pragma once
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

// How a renderer tints and textures what it draws: colour multiplies the vertex colours, mainTexture
// (when set) is sampled at uv * mainTextureScale + mainTextureOffset. Shared between renderers through
// shared_ptr; Renderer::material() gives a renderer its own copy.
class Material {
public:
    Material() = default;
    explicit Material(std::string n, Color c = Color::white(), std::shared_ptr<Texture> tex = nullptr)
        : name(std::move(n)), color(c), mainTexture(std::move(tex)) {}

    std::string name;
    Color color = Color::white();
    std::shared_ptr<Texture> mainTexture;
    Vector2 mainTextureScale{1, 1};
    Vector2 mainTextureOffset{0, 0};

    // White, untextured; what renderers without a material draw with.
    static const std::shared_ptr<Material>& Default();
};

}  // namespace engine
