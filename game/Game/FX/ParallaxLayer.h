#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
class SpriteRenderer;
}  // namespace engine

namespace Sparkwell::Game {

// A layer of distant stars behind the level, a child of the camera: it slides by `depth` of the
// camera's travel the other way (0 = fixed to the camera, 1 = fixed in the world), wrapped every
// tile, and twinkles gently. Reduced motion holds it still and steady.
class ParallaxLayer : public engine::Behaviour {
public:
    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::SpriteRenderer> sr;  // tiled
    float depth = 0.1f;
    float tile = 8;          // world size of one tile of the sprite
    float twinkleSpeed = 1;  // radians per second
    float twinklePhase = 0;
    float alpha = 0.8f;  // mean alpha
    float twinkleAmount = 0.25f;

    engine::Vector2 drift() const { return _drift; }

    void LateUpdate() override;

private:
    engine::Vector2 _drift{};
    float _time = 0;
};

}  // namespace Sparkwell::Game
