#pragma once
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/Sound/AudioData.h"

namespace Sparkwell::Sound {

// One reusable effect player: active while its clip plays, inactive (free) once it has finished.
class AudioSourceCtrl : public engine::Behaviour {
public:
    // Names the object after the clip, activates it and starts playing.
    void PlaySound(const AudioData& data);
    bool IsDonePlaying();
    void StopSound();

    void Update() override;

private:
    engine::AudioSource* Source();
    // The player on the same object, fetched on first use.
    engine::Ref<engine::AudioSource> _audioSource;
};

}  // namespace Sparkwell::Sound
