#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"

namespace engine {

// Draws textured, coloured triangles into 32-bit ARGB pixels with straight alpha blending: the
// offscreen backend's renderer. (SDL's software triangles are general but slow; this covers exactly
// what draw lists need.) Pixel centres are at +0.5; a pixel belongs to a triangle when its centre
// does, left and top edges inclusive, so triangles sharing an edge neither overlap nor leave gaps.
// Textures are sampled nearest, or bilinear when a Bilinear texture is magnified; repeating axes wrap
// per pixel, so no triangle needs cutting.
class SoftwareRasterizer {
public:
    // `pitch` in pixels.
    void SetTarget(uint32_t* pixels, int width, int height, int pitch);
    void SetClip(int x, int y, int w, int h);
    void ClearClip();
    void Fill(uint32_t argb);
    void FillRect(int x, int y, int w, int h, uint32_t argb);
    // Vertices in target pixels; uv as the texture stores them (v = 0 is its first stored row).
    void DrawTriangles(const Vertex* vertices, const uint32_t* indices, size_t indexCount,
                       const Texture* texture);

private:
    void Triangle(const Vertex& a, const Vertex& b, const Vertex& c, const Texture* texture);
    uint32_t* pixels_ = nullptr;
    int width_ = 0, height_ = 0, pitch_ = 0;
    int clipX0_ = 0, clipY0_ = 0, clipX1_ = 0, clipY1_ = 0;
};

}  // namespace engine
