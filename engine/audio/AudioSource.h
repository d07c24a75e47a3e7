#pragma once
#include <memory>

#include "engine/audio/AudioBus.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"

namespace engine {

class AudioBackend;

// Plays a clip through the App's AudioSystem. One voice at a time: Play restarts it; PlayOneShot
// starts extra fire-and-forget voices. Disabling or destroying the source stops its voice.
// pitch (clamped to 0.1..4) takes effect at the next Play: the clip is resampled, so a higher pitch
// also plays faster; time() stays in seconds of the original clip.
class AudioSource : public Behaviour {
public:
    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    bool playOnAwake = true;  // plays `clip` when the object becomes active
    float pitch = 1;
    AudioBus bus = AudioBus::Effects;  // the mix group its voices play in

    float volume() const { return volume_; }
    void SetVolume(float v);
    bool mute() const { return mute_; }
    void SetMute(bool m);

    // Without a clip: a warning, nothing plays.
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1);

    // Sounding now (false while paused and once the clip has ended).
    bool isPlaying() const;
    // Seconds into the clip.
    float time() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    AudioBackend* Backend(bool create) const;
    std::shared_ptr<AudioClip> Pitched(const std::shared_ptr<AudioClip>& source, float p);
    float effectiveVolume() const { return mute_ ? 0.0f : volume_; }

    float volume_ = 1;
    bool mute_ = false;
    int voice_ = 0;
    float voicePitch_ = 1;
    std::shared_ptr<AudioClip> pitched_;
    const AudioClip* pitchedFrom_ = nullptr;
    float pitchedAt_ = 1;
};

}  // namespace engine
