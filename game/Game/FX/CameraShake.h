#pragma once
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
class SpriteRenderer;
}  // namespace engine

namespace Sparkwell::Game {

// Shakes the main camera's picture (Camera::renderOffset, never its transform) and flashes a
// tint over the view. Runs on real time: a death freezes the game's time. Reduced motion keeps
// the flash and drops the shake.
class CameraShake : public engine::Behaviour {
public:
    engine::Ref<engine::Camera> cam;
    // A sprite in front of the world that covers the view; its colour is the flash.
    engine::Ref<engine::SpriteRenderer> flash;

    // `amplitude` in world units at the start, fading to nothing over `seconds`. A stronger shake
    // replaces a weaker one.
    static void Shake(float amplitude, float seconds);
    static void Flash(engine::Color color, float seconds);
    static CameraShake* Instance();

    engine::Vector2 offset() const { return _offset; }
    float shakeLeft() const { return _shakeLeft; }

    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    float _amplitude = 0, _shakeTotal = 0, _shakeLeft = 0;
    engine::Color _flashColor{};
    float _flashTotal = 0, _flashLeft = 0;
    engine::Vector2 _offset{};
    // Its own noise: the shared random sequence is left as play would leave it.
    uint32_t _noise = 0x2545F491u;
    float Noise();
};

}  // namespace Sparkwell::Game
