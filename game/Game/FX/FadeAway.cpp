/*
 * Each frame derives opacity and size from the share of the lifetime spent, in unscaled time, and
 * destroys the object at the end or when it has no sprite.
 */
#include "game/Game/FX/FadeAway.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"

namespace Sparkwell::Game {
using namespace engine;

void FadeAway::Update() {
    if (!sr) {
        Destroy(gameObject());
        return;
    }
    // Negative means not read yet; the starting alpha is kept because the sprite's colour is
    // overwritten below.
    if (_alpha < 0) _alpha = sr->color.a;
    _t += Time::unscaledDeltaTime();
    const float k = seconds > 0 ? _t / seconds : 1;
    if (k >= 1) {
        Destroy(gameObject());
        return;
    }
    sr->color = sr->color.WithAlpha(_alpha * (1 - k));
    const float s = 1 + grow * k;
    sr->drawScale = {s, s};
    sr->drawPivot = transform()->position();
}

}  // namespace Sparkwell::Game
