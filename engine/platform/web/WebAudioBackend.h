#pragma once
#include <map>
#include <memory>
#include <set>

#include "engine/audio/NullAudioBackend.h"

namespace engine {

// Sound in the browser through Web Audio. The voice bookkeeping is the null back end's (exact
// times, ends, loops and pauses); each voice also sounds as a buffer source in the page, through
// its bus's gain and a limiter. Browsers start audio only after the first interaction: until the
// page has unlocked its audio context voices keep time silently, and the looping ones (the music)
// start sounding, at the time they have reached, once it is unlocked.
class WebAudioBackend : public NullAudioBackend {
public:
    using AudioBackend::Play;
    int Play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop, AudioBus bus) override;
    void SetBusGain(AudioBus bus, float gain) override;
    void Stop(int voice) override;
    void StopAll() override;
    void Pause(int voice) override;
    void Resume(int voice) override;
    void SetVolume(int voice, float volume) override;
    void Update(float unscaledDeltaSeconds) override;
    const char* name() const override { return "web-audio"; }

private:
    struct Live {
        std::shared_ptr<AudioClip> clip;
        AudioBus bus = AudioBus::Effects;
        bool loop = false;
        bool sounding = false;
    };
    int BufferFor(const std::shared_ptr<AudioClip>& clip);
    void Sound(int voice, Live& live);
    std::map<int, Live> live_;
    std::map<const AudioClip*, std::pair<std::weak_ptr<AudioClip>, int>> buffers_;
    bool unlocked_ = false;
};

}  // namespace engine
