#pragma once
#include <vector>

#include "engine/render/ColorTarget.h"
#include "engine/render/Renderer.h"

namespace engine {

// Draws the MeshFilter's mesh of its object: vertex colours times the material's colour, textured
// with the material's main texture (its wrap modes decide clamping or tiling).
class MeshRenderer : public Renderer, public ColorTarget {
public:
    Bounds bounds() const override;
    void Draw(DrawList& list, const SortKey& key) override;

    // Keys the own material's colour.
    Color animatedColor() const override { return currentMaterial().color; }
    void SetAnimatedColor(Color c) override { material().color = c; }

private:
    std::vector<Vertex> scratch_;
    std::vector<uint32_t> indices_;
};

}  // namespace engine
