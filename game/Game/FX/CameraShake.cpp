/*
 * Static requests go to the one instance registered in Awake and only record strength and time;
 * LateUpdate then counts the timers down and writes the result to the camera and the flash sprite.
 * Requests are dropped when there is no instance, effects are off or the duration is not positive.
 * That last check also keeps LateUpdate from dividing by a zero total.
 */
#include "game/Game/FX/CameraShake.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Game/FX/FeelSettings.h"

namespace Sparkwell::Game {
using namespace engine;

namespace {
Ref<CameraShake>& Current() {
    static Ref<CameraShake> current;
    return current;
}
}  // namespace

CameraShake* CameraShake::Instance() { return Current().get(); }

void CameraShake::Shake(float amplitude, float seconds) {
    CameraShake* s = Instance();
    if (!s || !FeelSettings::effectsOn || seconds <= 0) return;
    // Strength left in the running shake on a linear fade: 0.4 over 1 s with 0.5 s left counts as
    // 0.2, so a new 0.1 is ignored.
    const float now = s->_shakeTotal > 0 ? s->_amplitude * s->_shakeLeft / s->_shakeTotal : 0;
    if (amplitude < now) return;
    s->_amplitude = amplitude;
    s->_shakeTotal = s->_shakeLeft = seconds;
}

void CameraShake::Flash(Color color, float seconds) {
    CameraShake* s = Instance();
    if (!s || !FeelSettings::effectsOn || seconds <= 0) return;
    s->_flashColor = color;
    s->_flashTotal = s->_flashLeft = seconds;
}

void CameraShake::Awake() {
    Current() = this;
    if (!cam) cam = GetComponent<Camera>();
    if (flash) flash->color = Color(1, 1, 1, 0);
}

void CameraShake::OnDestroy() {
    // A newer instance may have taken the slot and must keep it.
    if (Current().get() == this) Current() = {};
}

float CameraShake::Noise() {
    _noise ^= _noise << 13;
    _noise ^= _noise >> 17;
    _noise ^= _noise << 5;
    // The low 24 bits fit a float exactly and map to -1 up to just under 1.
    return static_cast<float>(_noise & 0xFFFFFF) / static_cast<float>(0x800000) - 1;
}

void CameraShake::LateUpdate() {
    const float dt = Time::unscaledDeltaTime();
    // Reset every frame, so the picture returns to its place once the shake ends.
    _offset = {};
    if (_shakeLeft > 0) {
        _shakeLeft = std::max(0.0f, _shakeLeft - dt);
        const float k = _shakeLeft / _shakeTotal;
        if (FeelSettings::MotionAllowed()) _offset = Vector2{Noise(), Noise()} * (_amplitude * k * k);
    }
    if (cam) cam->renderOffset = _offset;
    if (flash) {
        float a = 0;
        if (_flashLeft > 0) {
            _flashLeft = std::max(0.0f, _flashLeft - dt);
            a = _flashColor.a * (_flashLeft / _flashTotal);
        }
        flash->color = _flashColor.WithAlpha(a);
        flash->SetEnabled(a > 0);
        // Cover whatever the camera sees, however far it has zoomed out.
        if (a > 0 && cam) {
            // The view is twice orthographicSize high: a size of 5 gives 11 units over a view of
            // 10.
            const float h = cam->orthographicSize * 2.2f;
            flash->size = {h * cam->aspect() + 1, h};
        }
    }
}

}  // namespace Sparkwell::Game
