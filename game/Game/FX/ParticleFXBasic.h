#pragma once
#include <functional>

#include "engine/core/Ref.h"
#include "game/Data/PooledObject.h"

namespace engine {
class ParticleSystem;
}

namespace Sparkwell::Game {

// A one-shot particle effect that hands itself back through `returnAction` once it has played.
class ParticleFXBasic : public Data::PooledObject {
public:
    std::function<void(ParticleFXBasic*)> returnAction;
    engine::Ref<engine::ParticleSystem> ps;

    void Init(std::function<void(ParticleFXBasic*)> action) { returnAction = std::move(action); }
    void Play();

    void Update() override;
};

}  // namespace Sparkwell::Game
