#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "game/Data/PooledObject.h"

namespace engine {
class Animator;
}

namespace Sparkwell::Game {

// A wave of light that grows from a point and lights the blocks it sweeps over.
class LitArea : public Data::PooledObject {
public:
    std::string clipName;
    engine::Ref<engine::Animator> anim;

    void Play();
    // The clip's end event.
    void AnimationComplete();

    void Awake() override;

private:
    bool _listening = false;
};

}  // namespace Sparkwell::Game
