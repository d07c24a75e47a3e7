#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Color32.h"
#include "engine/render/TextAnchor.h"
#include "engine/render/Texture.h"

namespace engine {

class Font;
class Sprite;
struct Matrix2D;

// The coordinate space of a draw list: world units seen through the main camera, or screen pixels of
// the game screen (origin bottom-left, y up; the UI canvas), drawn on top of the world.
enum class DrawSpace { World, Screen };

// Layout-compatible with SDL_Vertex, so backends can hand it over after moving the positions.
struct Vertex {
    Vector2 position;
    Color32 color;
    Vector2 uv;  // v = 0 is the bottom of the texture
};

// Draw order: ascending layer (a sorting layer's value), then order, then depth; commands with equal
// keys draw in submission order.
struct SortKey {
    int layer = 0;
    int order = 0;
    float depth = 0;
    bool operator<(const SortKey& o) const {
        if (layer != o.layer) return layer < o.layer;
        if (order != o.order) return order < o.order;
        return depth < o.depth;
    }
    bool operator==(const SortKey& o) const {
        return layer == o.layer && order == o.order && depth == o.depth;
    }
};

// A run of triangles sharing texture, key and clip rectangle. Indices are absolute into vertices().
struct DrawCommand {
    SortKey key;
    std::shared_ptr<const Texture> texture;  // null: untextured (vertex colour only)
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    bool clipped = false;
    Rect clip;  // in the list's space, when clipped
    uint32_t sequence = 0;
};

// An immediate-mode list of textured, coloured triangles; the render backend consumes it. Build it
// each frame, then the render system sorts and draws it. Colours are multiplied with the texture;
// blending is normal alpha blending. A texture with TextureWrapMode::Repeat tiles for uv outside 0..1.
class DrawList {
public:
    explicit DrawList(DrawSpace space = DrawSpace::Screen) : space_(space) {}
    DrawSpace space() const { return space_; }

    // Target pixels per list unit; picks the raster size of text. 1 for screen space.
    void SetPixelsPerUnit(float ppu) { pixelsPerUnit_ = ppu > 0 ? ppu : 1; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }

    // Indices refer to `vertices`. Returns false and draws nothing (with a logged error) when the index
    // count is not a multiple of three or an index is out of range.
    bool DrawTriangles(std::span<const Vertex> vertices, std::span<const uint32_t> indices,
                       std::shared_ptr<const Texture> texture, SortKey key = {});
    // Room for `vertexCount` vertices and `indexCount` indices in one command, for bulk geometry. Fill
    // both before the next call; indices are absolute: baseVertex + the vertex's number in the block.
    struct Allocation {
        Vertex* vertices;
        uint32_t* indices;
        uint32_t baseVertex;
    };
    Allocation Allocate(uint32_t vertexCount, uint32_t indexCount, std::shared_ptr<const Texture> texture,
                        SortKey key = {});

    // An axis-aligned rectangle showing `uv` of the texture (white when null).
    void DrawQuad(Rect rect, Color color, std::shared_ptr<const Texture> texture = nullptr,
                  Rect uv = {0, 0, 1, 1}, SortKey key = {});
    // A quad through four corners (bottom-left, bottom-right, top-right, top-left).
    void DrawQuad(const Vector2 corners[4], Color color, std::shared_ptr<const Texture> texture = nullptr,
                  Rect uv = {0, 0, 1, 1}, SortKey key = {});
    // The sprite stretched over `rect` (9-sliced when it has a border).
    void DrawSprite(const Sprite& sprite, Rect rect, Color color, SortKey key = {});

    // UTF-8 text: `size` is the font size in list units; `position` is the anchor point of the text block.
    // maxWidth > 0 wraps lines. Invalid UTF-8 shows as U+FFFD; a null font draws nothing.
    void DrawText(const Font* font, float size, std::string_view utf8, Vector2 position, Color color,
                  TextAnchor alignment = TextAnchor::UpperLeft, float maxWidth = 0, SortKey key = {});
    // Same, transformed by `m` (world text on a rotated or scaled object).
    void DrawText(const Font* font, float size, std::string_view utf8, const Matrix2D& m, Color color,
                  TextAnchor alignment = TextAnchor::UpperLeft, float maxWidth = 0, SortKey key = {});
    // Size of the block DrawText would draw, at this list's pixelsPerUnit.
    Vector2 MeasureText(const Font* font, float size, std::string_view utf8, float maxWidth = 0) const;

    // Commands submitted while a clip rectangle is pushed are clipped to it (intersected with the
    // enclosing one). Pops without a push are ignored.
    void PushClipRect(Rect r);
    void PopClipRect();

    // Scales the vertices from `firstVertex` on about `pivot` (what a renderer just drew).
    void ScaleVertices(size_t firstVertex, Vector2 pivot, Vector2 scale);
    // Multiplies the alpha of the vertices from `firstVertex` on by `factor` (0..1).
    void FadeVertices(size_t firstVertex, float factor);

    void Clear();
    // Stable sort by key.
    void Sort();

    const std::vector<DrawCommand>& commands() const { return commands_; }
    const std::vector<Vertex>& vertices() const { return vertices_; }
    const std::vector<uint32_t>& indices() const { return indices_; }
    size_t triangleCount() const { return indices_.size() / 3; }

private:
    DrawCommand& CommandFor(const std::shared_ptr<const Texture>& texture, SortKey key);

    DrawSpace space_;
    float pixelsPerUnit_ = 1;
    std::vector<Vertex> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<DrawCommand> commands_;
    std::vector<Rect> clipStack_;
    uint32_t sequence_ = 0;
};

}  // namespace engine
