#pragma once
#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/audio/AudioBus.h"
#include "engine/audio/AudioClip.h"

namespace engine {

// Voice volumes live in 0..1; anything else (NaN included) is brought into range.
inline float ClampVolume(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }

// A channel mixer: each Play starts a voice that plays one clip until it ends, is stopped, or forever
// when looping. Voice ids are positive and never reused, so a stale id simply refers to nothing: every
// call on an unknown or finished voice is a harmless no-op (queries answer false / 0).
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // Starts a voice at volume 0..1 (clamped) in a bus. Returns its id, or 0 (with a warning) for a null or
    // empty clip.
    virtual int Play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop, AudioBus bus) = 0;
    int Play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop) {
        return Play(clip, volume, loop, AudioBus::Effects);
    }
    // A bus's gain (0..1, clamped) multiplies the volume of its voices as they are mixed.
    virtual void SetBusGain(AudioBus bus, float gain) { busGain_[static_cast<int>(bus)] = ClampVolume(gain); }
    float BusGain(AudioBus bus) const { return busGain_[static_cast<int>(bus)]; }
    virtual void Stop(int voice) = 0;
    virtual void StopAll() = 0;
    virtual void Pause(int voice) = 0;
    virtual void Resume(int voice) = 0;
    virtual void SetVolume(int voice, float volume) = 0;
    virtual float Volume(int voice) const = 0;

    // Sounding now: false once finished or stopped, and while paused.
    virtual bool IsPlaying(int voice) const = 0;
    virtual bool IsPaused(int voice) const = 0;
    // Seconds into the clip; wraps when looping; 0 for a voice that has ended.
    virtual float PlaybackTime(int voice) const = 0;
    // Voices playing or paused.
    virtual int VoiceCount() const = 0;

    // Once per frame with the unscaled frame time: retires finished voices.
    virtual void Update(float unscaledDeltaSeconds) = 0;
    virtual const char* name() const = 0;

private:
    float busGain_[kAudioBusCount] = {kDefaultBusGain[0], kDefaultBusGain[1], kDefaultBusGain[2]};
};

// headless: the null back end. Otherwise SDL2_mixer on the default device; when there is none, the
// null back end after one warning. Never returns null.
std::unique_ptr<AudioBackend> CreateAudioBackend(bool headless);

}  // namespace engine
