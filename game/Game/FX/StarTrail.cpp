/*
 * Lays particles at even steps along a collected star's path. The first LateUpdate after the
 * pickup only detaches the trail and notes the position; later ones emit between the old and new
 * points.
 */
#include "game/Game/FX/StarTrail.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "game/Game/CollectibleController.h"
#include "game/Game/FX/FeelSettings.h"
#include "game/Game/GameLevel.h"

namespace Sparkwell::Game {
using namespace engine;

void StarTrail::LateUpdate() {
    if (!collectible || !trail || !collectible->collected() || !FeelSettings::effectsOn) return;
    const Vector2 p = transform()->position();
    if (!_started) {
        _started = true;
        _last = p;
        // The trail outlives the star, which is destroyed when it arrives; the level takes it.
        GameLevel* level = GameLevel::Current();
        trail->transform()->SetParent(level ? level->transform() : nullptr);
        return;
    }
    const float d = Vector2::Distance(p, _last);
    const int n = std::min(12, static_cast<int>(d / spacing));
    for (int i = 1; i <= n; ++i) {
        trail->transform()->SetPosition(Vector2::Lerp(_last, p, static_cast<float>(i) / n));
        trail->Emit(1);
    }
    // A move shorter than one spacing keeps the old point, so slow motion adds up until it earns a
    // particle.
    if (n > 0) _last = p;
}

}  // namespace Sparkwell::Game
