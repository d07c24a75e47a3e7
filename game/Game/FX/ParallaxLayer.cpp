#include "game/Game/FX/ParallaxLayer.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Game/FX/FeelSettings.h"

namespace Sparkwell::Game {
using namespace engine;

void ParallaxLayer::LateUpdate() {
    if (!sr) return;
    Camera* c = cam ? cam.get() : Camera::main();
    if (!c) return;
    const bool still = !FeelSettings::MotionAllowed();
    _time += Time::unscaledDeltaTime();
    const Vector3 p = c->transform()->position();
    _drift = {};
    if (!still) {
        auto wrap = [this](float v) { return -std::fmod(v * depth, tile); };
        _drift = {wrap(p.x), wrap(p.y)};
    }
    // Big enough to cover the view at any zoom and any drift, centred on the camera.
    const float h = c->orthographicSize * 2 + 2 * tile;
    const float w = c->orthographicSize * 2 * c->aspect() + 2 * tile;
    // An odd number of tiles keeps the pattern's phase at the centre when the zoom changes the size.
    auto odd = [this](float v) { return (2 * std::ceil((v / tile - 1) / 2) + 1) * tile; };
    const float cw = odd(w), ch = odd(h);
    sr->size = {cw, ch};
    const Vector3 local = transform()->localPosition();
    transform()->SetLocalPosition({_drift.x, _drift.y, local.z});
    const float tw = still ? 0 : twinkleAmount * std::sin(_time * twinkleSpeed + twinklePhase);
    sr->color = sr->color.WithAlpha(Mathf::Clamp01(alpha + tw));
}

}  // namespace Sparkwell::Game
