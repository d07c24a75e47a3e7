#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/SoftLimiter.h"

struct Mix_Chunk;

namespace engine {

// SDL2_mixer: one mixer channel per voice, more channels allocated when all are busy. Channels are mixed
// 12 dB down (a bus gain applies on top) and the master output goes through a SoftLimiter, so voices
// sounding together never clip. Clips are
// converted once to the device format and cached while any clip owner or voice holds them. Playback
// time is wall-clock time since the voice started, less the time it spent paused.
// Only one instance can be open at a time (SDL_mixer's device is process-wide).
class SdlAudioBackend : public AudioBackend {
public:
    // nullptr, with the reason in *error, when SDL audio or the device cannot be opened.
    static std::unique_ptr<SdlAudioBackend> Open(std::string* error = nullptr);
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    using AudioBackend::Play;
    int Play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop, AudioBus bus) override;
    void SetBusGain(AudioBus bus, float gain) override;
    void Stop(int voice) override;
    void StopAll() override;
    void Pause(int voice) override;
    void Resume(int voice) override;
    void SetVolume(int voice, float volume) override;
    float Volume(int voice) const override;
    bool IsPlaying(int voice) const override;
    bool IsPaused(int voice) const override;
    float PlaybackTime(int voice) const override;
    int VoiceCount() const override;
    void Update(float unscaledDeltaSeconds) override;
    const char* name() const override { return "sdl"; }

    int ChannelCount() const;

private:
    struct Chunk;
    struct Voice {
        int channel = -1;
        std::shared_ptr<Chunk> chunk;
        double length = 0.0;
        uint64_t startTicks = 0;
        uint64_t pausedSince = 0;
        uint64_t pausedTotal = 0;
        float volume = 1.0f;
        AudioBus bus = AudioBus::Effects;
        bool loop = false;
        bool paused = false;
    };
    struct CacheEntry {
        std::weak_ptr<AudioClip> clip;
        std::shared_ptr<Chunk> chunk;
    };

    SdlAudioBackend(int frequency, uint16_t format, int channels);
    // The mixer channel volume of a voice: its volume, its bus gain and the mix's headroom.
    int ChannelVolume(const Voice& v) const;
    static void PostMix(void* self, uint8_t* stream, int len);
    std::shared_ptr<Chunk> ChunkFor(const std::shared_ptr<AudioClip>& clip);
    int FreeChannel();
    // The voice, if it is still sounding on its channel.
    const Voice* Live(int voice) const;
    void Retire();

    int deviceFrequency_;
    uint16_t deviceFormat_;
    int deviceChannels_;
    std::map<int, Voice> voices_;
    std::vector<int> channelOwner_;  // voice id per channel, 0 when free
    std::map<const AudioClip*, CacheEntry> cache_;
    int nextId_ = 1;
    // SDL_mixer sums its channels in 16 bits and clips each sum: the channels are mixed this much
    // lower and the post-mix brings the level back through the limiter (16-bit output only).
    float headroom_ = 1.0f;
    std::unique_ptr<SoftLimiter> limiter_;  // used on the audio thread only
};

}  // namespace engine
