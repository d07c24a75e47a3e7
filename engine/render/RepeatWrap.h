#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "engine/render/DrawList.h"

namespace engine {

// Renderers that clamp texture coordinates (SDL_RenderGeometry does) cannot tile a texture. A triangle
// whose uv run past 0..1 on a repeating axis is therefore cut along every whole-number line of that
// axis, and each piece's uv are shifted back into 0..1: the pieces together show the texture tiled.
// Positions, uv and colours of the new corners are interpolated linearly, which is exact for the
// affine mapping of a triangle.
class RepeatWrap {
public:
    // True when some vertex of the triangles lies outside 0..1 on a repeating axis.
    static bool Needed(std::span<const Vertex> vertices, std::span<const uint32_t> indices, bool repeatU,
                       bool repeatV);
    // Appends the pieces of the triangles to outVertices / outIndices (indices absolute in outVertices).
    static void Expand(std::span<const Vertex> vertices, std::span<const uint32_t> indices, bool repeatU,
                       bool repeatV, std::vector<Vertex>& outVertices, std::vector<uint32_t>& outIndices);
};

}  // namespace engine
