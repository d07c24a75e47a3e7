/*
 * Draws a repeating tile of stars that shifts against the camera. Scatter fills the tile once,
 * LateUpdate records the view, drift and time, and Draw repeats the tile over that recorded view.
 * Until LateUpdate has found a camera the view has no width, and Draw does nothing.
 */
#include "game/Game/FX/ParallaxLayer.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "game/Game/FX/FeelSettings.h"

namespace Sparkwell::Game {
using namespace engine;

namespace {
uint32_t StarHash(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}
// Maps the low 16 bits to 0 through 1, both included; callers shift to reach other bits.
float Unit(uint32_t h) { return static_cast<float>(h & 0xFFFF) / 65535.0f; }
}  // namespace

// Replaces the stars with a set that depends only on the arguments and the current tile. Positions
// are stored in world units, so after a change of tile this has to be called again.
void ParallaxLayer::Scatter(uint32_t seed, int count, float size) {
    _stars.clear();
    for (int i = 0; i < count; ++i) {
        const uint32_t h = StarHash(seed * 977u + static_cast<uint32_t>(i) * 7919u);
        const uint32_t g = StarHash(h ^ 0x9E3779B9u);
        Star s;
        s.at = {Unit(h) * tile, Unit(h >> 16) * tile};
        s.size = size * (0.6f + 0.8f * Unit(g));
        s.phase = Unit(g >> 16) * 2 * Mathf::PI;
        s.bright = 0.55f + 0.45f * Unit(g >> 8);
        // The top two bits are zero for about one star in four, which gets the warm tint.
        s.tint = (h >> 30) == 0 ? Color(1, 0.9f, 0.75f, 1) : Color(0.85f, 0.92f, 1, 1);
        _stars.push_back(s);
    }
}

void ParallaxLayer::LateUpdate() {
    Camera* c = cam ? cam.get() : Camera::main();
    if (!c) return;
    _still = !FeelSettings::MotionAllowed();
    _time += Time::unscaledDeltaTime();
    const Vector3 p = c->transform()->position();
    _drift = {};
    if (!_still) {
        // The remainder keeps the drift within one tile, and the jump at the wrap is unseen
        // because the pattern repeats. Camera x 100 at depth 0.1 with tile 8 gives 10, remainder
        // 2, drift -2.
        auto wrap = [this](float v) { return -std::fmod(v * depth, tile); };
        _drift = {wrap(p.x), wrap(p.y)};
    }
    _view = c->worldViewRect();
}

Bounds ParallaxLayer::bounds() const {
    return Bounds::MinMax({_view.x - 1, _view.y - 1, transform()->worldZ()},
                          {_view.xMax() + 1, _view.yMax() + 1, transform()->worldZ()});
}

void ParallaxLayer::Draw(DrawList& list, const SortKey& key) {
    // Written as a negation so that a NaN tile is refused as well as zero and negative ones,
    // before the divisions below.
    if (_stars.empty() || !starTexture || !(tile > 0) || _view.width <= 0) return;
    // The pattern is anchored at the view's centre plus the drift, repeating every tile.
    const Vector2 origin{_view.center().x + _drift.x, _view.center().y + _drift.y};
    // The extra tile catches stars that reach in over the edge. A view from -5 to 5 with origin -2
    // and tile 8 gives x0 = -2 and x1 = 1.
    const int x0 = static_cast<int>(std::floor((_view.x - origin.x) / tile)) - 1;
    const int x1 = static_cast<int>(std::ceil((_view.xMax() - origin.x) / tile));
    const int y0 = static_cast<int>(std::floor((_view.y - origin.y) / tile)) - 1;
    const int y1 = static_cast<int>(std::ceil((_view.yMax() - origin.y) / tile));
    if ((x1 - x0) * (y1 - y0) > 400) return;  // a view zoomed out absurdly far
    for (int ty = y0; ty <= y1; ++ty)
        for (int tx = x0; tx <= x1; ++tx)
            for (const Star& s : _stars) {
                const Vector2 at{origin.x + tx * tile + s.at.x, origin.y + ty * tile + s.at.y};
                if (at.x < _view.x - s.size || at.x > _view.xMax() + s.size || at.y < _view.y - s.size ||
                    at.y > _view.yMax() + s.size)
                    continue;
                const float tw = _still ? 0 : twinkleAmount * std::sin(_time * twinkleSpeed + s.phase);
                // The clamp matters at the peak: 0.8 alpha, full brightness and a twinkle of 0.3
                // come to 1.04.
                const float a = Mathf::Clamp01(alpha * s.bright * (1 + tw));
                const float h = s.size * 0.5f;
                list.DrawQuad({at.x - h, at.y - h, s.size, s.size}, s.tint.WithAlpha(a), starTexture,
                              {0, 0, 1, 1}, key);
            }
}

}  // namespace Sparkwell::Game
