#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"

namespace engine {
class Camera;
class Texture;
}  // namespace engine

namespace Sparkwell::Game {

// A layer of distant stars behind the level: it slides by `depth` of the camera's travel the
// other way (0 = fixed to the view, 1 = fixed in the world), repeating every `tile` units, and each
// star twinkles gently on its own. Drawn as small quads, so it costs almost no fill. Reduced
// motion holds it still and steady.
class ParallaxLayer : public engine::Renderer {
public:
    engine::Ref<engine::Camera> cam;
    std::shared_ptr<engine::Texture> starTexture;  // a soft round dot
    float depth = 0.1f;
    float tile = 8;  // world units
    float twinkleSpeed = 1;
    float alpha = 0.8f;
    float twinkleAmount = 0.3f;

    // `count` stars in the tile, `size` world units across (varied), placed from `seed`.
    void Scatter(uint32_t seed, int count, float size);
    engine::Vector2 drift() const { return _drift; }

    void LateUpdate() override;
    engine::Bounds bounds() const override;
    void Draw(engine::DrawList& list, const engine::SortKey& key) override;

private:
    struct Star {
        engine::Vector2 at;  // inside the tile
        float size, phase, bright;
        engine::Color tint;
    };
    std::vector<Star> _stars;
    engine::Vector2 _drift{};
    engine::Rect _view{};
    float _time = 0;
    bool _still = false;
};

}  // namespace Sparkwell::Game
