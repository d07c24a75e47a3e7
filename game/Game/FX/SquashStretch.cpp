/*
 * Springs a drawing's scale back to rest after a kick. Jump and Land choose a peak and an axis for
 * Kick, which restarts the clock; Update then damps the offset from (1, 1) and gives Place each
 * scale that changed.
 */
#include "game/Game/FX/SquashStretch.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/Game/FX/FeelSettings.h"

namespace Sparkwell::Game {
using namespace engine;

void SquashStretch::Kick(Vector2 peak, Vector2 axis) {
    if (!FeelSettings::effectsOn) return;
    const float len = axis.magnitude();
    _axis = len > 1e-4f ? axis / len : Vector2{0, 1};
    _amount = {peak.x - 1, peak.y - 1};
    _t = 0;
    Place(_current);
}

void SquashStretch::Jump() { Kick(jumpStretch, {0, 1}); }

void SquashStretch::Land(Vector2 normal, float strength) {
    strength = Mathf::Clamp01(strength);
    // Half strength with the default squash gives a peak of (1.16, 0.86).
    Kick({1 + (landSquash.x - 1) * strength, 1 + (landSquash.y - 1) * strength}, normal);
}

void SquashStretch::Place(Vector2 s) {
    // The player's body never turns, so its frame is the world's.
    const float degrees = std::atan2(_axis.y, _axis.x) * Mathf::Rad2Deg - 90;
    transform()->SetLocalPosition({-_axis.x * feet, -_axis.y * feet, 0});
    transform()->SetLocalRotation(degrees);
    transform()->SetLocalScale({s.x, s.y, 1});
    if (unspin) unspin->SetLocalRotation(-degrees);
    if (figure) figure->SetLocalPosition({_axis.x * feet, _axis.y * feet, 0});
}

void SquashStretch::Update() {
    if (_t > 5) return;
    _t += Time::deltaTime();
    const float k = std::exp(-damping * _t) * std::cos(frequency * _t);
    Vector2 s{1 + _amount.x * k, 1 + _amount.y * k};
    if (std::fabs(k) < 0.002f || _t > 5) {
        s = {1, 1};
        // A value above 5 makes Update return at once until the next Kick.
        _t = 10;
    }
    if (s == _current) return;
    _current = s;
    Place(s);
}

}  // namespace Sparkwell::Game
