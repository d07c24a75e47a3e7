/*
 * Plays one clip at a time on an audio source that is found or added on first use. PlaySound sets
 * the source up and wakes the object; Update puts it back to sleep when the clip ends.
 */
#include "game/Sound/AudioSourceCtrl.h"

#include "engine/core/GameObject.h"
#include "game/Sound/SoundNames.h"

namespace Sparkwell::Sound {

engine::AudioSource* AudioSourceCtrl::Source() {
    if (!_audioSource) {
        engine::AudioSource* source = GetComponent<engine::AudioSource>();
        if (!source) {
            source = gameObject()->AddComponent<engine::AudioSource>();
            // A source added here starts only through PlaySound.
            source->playOnAwake = false;
        }
        _audioSource = source;
    }
    return _audioSource.get();
}

void AudioSourceCtrl::PlaySound(const AudioData& data) {
    engine::AudioSource* source = Source();
    source->clip = data.clip;
    source->SetVolume(data.volume);
    source->bus = SoundNames::IsNote(data.clipName) ? engine::AudioBus::Notes : engine::AudioBus::Effects;
    gameObject()->name = data.clipName;
    // Update may have deactivated the object after its last clip, so it is woken before Play.
    gameObject()->SetActive(true);
    source->Play();
}

bool AudioSourceCtrl::IsDonePlaying() { return !Source()->isPlaying(); }

void AudioSourceCtrl::StopSound() { Source()->Stop(); }

void AudioSourceCtrl::Update() {
    if (IsDonePlaying()) gameObject()->SetActive(false);
}

}  // namespace Sparkwell::Sound
