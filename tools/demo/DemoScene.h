#pragma once
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"

namespace engine {
class Animator;
class AudioSource;
class ParticleSystem;
}  // namespace engine

namespace demo {

// The engine's showcase (tools/demo): a mesh block with its outline strip (repeating
// texture), a sprite block, a Chinese label, particles and a synthesized chord.
// Space lights the block (burst, chord); the blocks dim again after a moment.
class DemoScene : public engine::Behaviour {
public:
    // Builds the scene in the current App; returns its controller.
    static DemoScene* Build();

    void Update() override;
    void OnDestroy() override;

    int lightCount() const { return lightCount_; }
    void Light();

private:
    engine::Animator* block_ = nullptr;
    engine::ParticleSystem* burst_ = nullptr;
    engine::AudioSource* chord_ = nullptr;
    int overlay_ = 0;
    int lightCount_ = 0;
};

}  // namespace demo
