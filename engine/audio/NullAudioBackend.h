#pragma once
#include <map>

#include "engine/audio/AudioBackend.h"

namespace engine {

// Plays nothing but keeps the exact state a device would: a voice advances by the time given to
// Update, ends when it reaches the clip's length, wraps when looping, and holds still while paused.
class NullAudioBackend : public AudioBackend {
public:
    using AudioBackend::Play;
    int Play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop, AudioBus bus) override;
    void Stop(int voice) override;
    void StopAll() override;
    void Pause(int voice) override;
    void Resume(int voice) override;
    void SetVolume(int voice, float volume) override;
    float Volume(int voice) const override;
    bool IsPlaying(int voice) const override;
    bool IsPaused(int voice) const override;
    float PlaybackTime(int voice) const override;
    int VoiceCount() const override { return static_cast<int>(voices_.size()); }
    void Update(float unscaledDeltaSeconds) override;
    const char* name() const override { return "null"; }

private:
    struct Voice {
        double length = 0.0;
        double time = 0.0;
        float volume = 1.0f;
        bool loop = false;
        bool paused = false;
    };
    const Voice* Find(int voice) const;

    std::map<int, Voice> voices_;
    int nextId_ = 1;
};

}  // namespace engine
