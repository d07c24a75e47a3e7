#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class BoxCollider2D;
class SpriteRenderer;
}  // namespace engine

namespace Sparkwell::Game {

class MirrorBG;

// Sizes the background sprite to exactly the main camera's view and, when walls are given, puts
// them just outside it.
class BGScaler : public engine::Behaviour {
public:
    engine::Ref<engine::SpriteRenderer> sr;
    engine::Ref<engine::BoxCollider2D> lCollider, rCollider, tCollider, bCollider;
    engine::Ref<MirrorBG> mirrorBG;

    void Fit();
    void Awake() override;
    void LateUpdate() override { Fit(); }
};

}  // namespace Sparkwell::Game
