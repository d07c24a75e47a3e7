/*
 * Makes skin icons by drawing the real character model into a texture. A temporary figure is
 * built, dressed and posed in the current scene, flattened into a list of quads and destroyed. The
 * framing is worked out from those quads at once, while the pixels are painted later from the
 * captured copy, so painting must not reach back to the figure. Nothing is cached here: each
 * successful call returns a new sprite.
 */
#include "game/Content/SkinIcons.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Material.h"
#include "engine/render/SoftwareRasterizer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "game/Content/CharacterArt.h"
#include "game/Content/SkinModels.h"

namespace Sparkwell::Content {
using namespace engine;

namespace {
// The figure's colour in icons: the warm white it has between blocks, a little brighter when chosen.
const Color kIconBody(0.93f, 0.93f, 0.98f, 1);
const Color kIconBodyHighlighted(1, 0.97f, 0.82f, 1);

// Snapshot of one sprite as it will be drawn. The corners are in world space, starting at the
// sprite's lower left and going round by way of the lower right, and the UVs are later laid out in
// the same order. Holding the texture by shared pointer keeps it alive after the figure is
// destroyed.
struct Quad {
    int order;
    size_t sequence;
    Vector2 corners[4];
    Rect uv;
    Color32 color;
    std::shared_ptr<const Texture> texture;
};

// Flattens the figure into quads in drawing order, skipping renderers without a sprite. World
// matrices are read here, so the pose must be set before the call.
std::vector<Quad> CollectQuads(GameObject* root, const Color& body) {
    std::vector<Quad> quads;
    for (SpriteRenderer* sr : root->GetComponentsInChildren<SpriteRenderer>(false)) {
        const auto& sprite = sr->sprite();
        if (!sprite) continue;
        const Rect b = sprite->localBounds();
        const Matrix2D& m = sr->transform()->localToWorldMatrix();
        Color tint = sr->color;
        // Only parts using the material of this name take the body colour; other parts keep their
        // own. The name must match the one Render gives its material.
        if (auto* mat = sr->sharedMaterial().get(); mat && mat->name == "StickMan") tint = tint * body;
        Quad q{sr->sortingOrder,
               quads.size(),
               {m.MultiplyPoint({b.x, b.y}), m.MultiplyPoint({b.x + b.width, b.y}),
                m.MultiplyPoint({b.x + b.width, b.y + b.height}), m.MultiplyPoint({b.x, b.y + b.height})},
               sprite->uvRect(),
               Color32::From(tint),
               sprite->texture()};
        quads.push_back(q);
    }
    // Later quads paint over earlier ones. The stable sort keeps parts with equal sorting order in
    // the order they were collected.
    std::stable_sort(quads.begin(), quads.end(),
                     [](const Quad& a, const Quad& b) { return a.order < b.order; });
    return quads;
}
}  // namespace

std::shared_ptr<Sprite> SkinIcons::Render(const std::string& modelPath, Style style, int size) {
    // The figure needs a scene to live in, and sizes outside 16 to 1024 are refused. Callers must
    // handle a null result, which also comes back when the model cannot be dressed.
    if (!Scene::current() || size < 16 || size > 1024) return nullptr;
    auto material = std::make_shared<Material>("StickMan");
    GameObject* character = CharacterArt::Build(nullptr, material);
    if (!SkinModels::Dress(character, modelPath)) {
        DestroyImmediate(character);
        return nullptr;
    }
    // A relaxed stance, so arms and legs read apart instead of hanging on one line.
    const std::pair<const char*, float> pose[] = {{CharacterArt::kArmF, -28}, {CharacterArt::kForearmF, -12},
                                                  {CharacterArt::kArmB, 24},  {CharacterArt::kForearmB, 16},
                                                  {CharacterArt::kLegF, -14}, {CharacterArt::kShinF, 6},
                                                  {CharacterArt::kLegB, 12},  {CharacterArt::kShinB, 8}};
    // A part that is not found is skipped and the rest of the pose still applies.
    for (auto [part, degrees] : pose)
        if (Transform* t = character->transform()->Find(part)) t->SetLocalRotation(degrees);
    std::vector<Quad> quads =
        CollectQuads(character, style == Style::Plain ? kIconBody : kIconBodyHighlighted);
    // The quads hold all that is needed from here on, so the figure leaves the scene before the
    // function returns.
    DestroyImmediate(character);

    // Frame the figure: its bounds, centred, filling most of the icon.
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    for (const auto& q : quads)
        for (auto p : q.corners)
            minX = std::min(minX, p.x), maxX = std::max(maxX, p.x), minY = std::min(minY, p.y),
            maxY = std::max(maxY, p.y);
    // At 0.7 even a square figure stays inside the round badge: its half diagonal is 0.35 * 1.414,
    // about 0.495 of the icon, just under the badge's radius of 0.5.
    const float fill = style == Style::Circle ? 0.7f : 0.84f;
    // Pixels per world unit, set by the longer side so that the figure keeps its proportions. A
    // plain 128 pixel icon of a figure 2 wide and 4 high gets 0.84 * 128 / 4 = 26.88, making it
    // about 107.5 pixels high.
    const float scale = fill * size / std::max(maxX - minX, maxY - minY);
    const Vector2 centre{(minX + maxX) / 2, (minY + maxY) / 2};

    // Painted when first shown: only the skins screens in a window need the pixels.
    auto texture = Texture::Painted(
        size, size, {0, 0, 0, 0}, [quads = std::move(quads), style, size, scale, centre](Texture& texture) {
            // The rasterizer blends onto opaque targets; drawing once on black and once on white recovers
            // each pixel's coverage (white - black = 1 - alpha) and its colour.
            auto draw = [&](uint32_t clear) {
                std::vector<uint32_t> pixels(static_cast<size_t>(size) * size);
                SoftwareRasterizer raster(1);
                raster.Begin(pixels.data(), size, size, size, clear);
                if (style == Style::Circle) {
                    // A round badge behind the figure for the announcement button.
                    const int n = 48;
                    std::vector<Vertex> disc;
                    std::vector<uint32_t> idx;
                    disc.push_back({{size / 2.0f, size / 2.0f}, {40, 48, 92, 255}, {0.5f, 0.5f}});
                    // Vertex 0 is the centre and the rim points follow from 1. The loop includes
                    // n, repeating the first rim point to close the circle. From the second point
                    // on, each step adds the triangle of the centre, the previous point and the
                    // new one; i = 1 gives 0, 1, 2.
                    for (int i = 0; i <= n; ++i) {
                        float a = 2 * Mathf::PI * i / n;
                        disc.push_back({{size / 2.0f * (1 + std::cos(a)), size / 2.0f * (1 + std::sin(a))},
                                        {70, 84, 150, 255},
                                        {0.5f, 0.5f}});
                        if (i > 0)
                            idx.insert(idx.end(),
                                       {0u, static_cast<uint32_t>(i), static_cast<uint32_t>(i + 1)});
                    }
                    raster.Submit(disc.data(), disc.size(), idx.data(), idx.size(), Texture::White());
                }
                const uint32_t quadIndices[] = {0, 1, 2, 0, 2, 3};
                for (const auto& q : quads) {
                    const Vector2 uvs[4] = {{q.uv.x, q.uv.y},
                                            {q.uv.x + q.uv.width, q.uv.y},
                                            {q.uv.x + q.uv.width, q.uv.y + q.uv.height},
                                            {q.uv.x, q.uv.y + q.uv.height}};
                    Vertex v[4];
                    for (int i = 0; i < 4; ++i) {
                        // Pixel rows run down; the world runs up.
                        v[i] = {{size / 2.0f + (q.corners[i].x - centre.x) * scale,
                                 size / 2.0f - (q.corners[i].y - centre.y) * scale},
                                q.color,
                                uvs[i]};
                    }
                    raster.Submit(v, 4, quadIndices, 6, q.texture);
                }
                raster.Finish();
                return pixels;
            };
            // Both passes must draw exactly the same things, since only the background may differ
            // between them.
            const std::vector<uint32_t> onBlack = draw(0xFF000000u), onWhite = draw(0xFFFFFFFFu);

            std::vector<Color32> out(onBlack.size());
            for (int y = 0; y < size; ++y)
                for (int x = 0; x < size; ++x) {
                    const size_t from = static_cast<size_t>(size - 1 - y) * size + x;  // bottom row first
                    auto channel = [](uint32_t p, int shift) {
                        return static_cast<int>((p >> shift) & 0xFF);
                    };
                    // Green alone is enough to measure coverage. Pure red at alpha 128 leaves
                    // green at 0 on black and 127 on white, so alpha is 255 - 127 = 128.
                    const int alpha =
                        std::clamp(255 - (channel(onWhite[from], 8) - channel(onBlack[from], 8)), 0, 255);
                    // On black a channel holds colour times alpha, so dividing restores it: red
                    // 128 * 255 / 128 = 255. The cap absorbs rounding, and a fully transparent
                    // pixel gets 0 rather than a division by zero.
                    auto colour = [&](int shift) {
                        return static_cast<uint8_t>(
                            alpha ? std::min(255, channel(onBlack[from], shift) * 255 / alpha) : 0);
                    };
                    out[static_cast<size_t>(y) * size + x] = {colour(16), colour(8), colour(0),
                                                              static_cast<uint8_t>(alpha)};
                }
            texture.SetPixels(0, 0, size, size, out.data());
        });
    if (!texture) return nullptr;
    // The name holds the model path but neither style nor size, so it does not tell two icons of
    // one model apart.
    texture->name = "SkinIcon " + modelPath;
    // With `size` pixels per unit the sprite is one world unit across at any resolution.
    auto sprite = Sprite::Create(texture, static_cast<float>(size));
    if (sprite) sprite->name = texture->name;
    return sprite;
}

}  // namespace Sparkwell::Content
