#pragma once
#include <memory>

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

// Draws the particles of the ParticleSystem on its object as quads of the particle's size, turned by
// its rotation: textured with `sprite` when set, else with the material's texture, else with a soft
// round dot (or plain squares with roundParticles off).
class ParticleSystemRenderer : public Renderer {
public:
    std::shared_ptr<Sprite> sprite;
    bool roundParticles = true;

    Bounds bounds() const override;
    void Draw(DrawList& list, const SortKey& key) override;

    // The soft round dot.
    static const std::shared_ptr<Texture>& DotTexture();
};

}  // namespace engine
