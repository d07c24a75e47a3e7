/*
 * Plays clips on one sound device through SDL2_mixer. Open loads the library, opens the device and
 * hands its actual format to the constructor. Play gets the clip's bytes in that format from
 * ChunkFor and a channel from FreeChannel, then records the voice in voices_ and as the channel's
 * owner in channelOwner_. Later calls on a voice id go through Live, which compares the two, since
 * channels are reused while ids are not. For 16-bit output, voices are mixed at a lowered level
 * and PostMix raises the sum again through the limiter.
 */
#include "engine/audio/SdlAudioBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/audio/MixerLibrary.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// The mixer's state is process-wide, so one back end may exist at a time: Open sets this and the
// destructor clears it.
bool g_deviceOpen = false;
// Set by Open before any backend exists.
const MixerLibrary* g_mix = nullptr;
constexpr int kInitialChannels = 16;

bool OpenFailed(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}

constexpr float kMixHeadroom = 0.25f;  // -12 dB: four full-scale voices sum without clipping

}  // namespace

// The clip in the device's format; Mix_QuickLoad_RAW does not copy, so the bytes live here.
struct SdlAudioBackend::Chunk {
    std::vector<uint8_t> pcm;
    Mix_Chunk* chunk = nullptr;
    Chunk() = default;
    Chunk(const Chunk&) = delete;
    Chunk& operator=(const Chunk&) = delete;
    // Mix_FreeChunk also halts any channel still playing it.
    ~Chunk() {
        // Runs before pcm is destroyed, so the mixer lets go of the bytes while they still exist.
        if (chunk) g_mix->FreeChunk(chunk);
    }
};

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(std::string* error) {
    if (g_deviceOpen) {
        OpenFailed(error, "an SDL audio back end is already open");
        return nullptr;
    }
    std::string loadError;
    if (!g_mix && !(g_mix = MixerLibrary::Get(loadError))) {
        OpenFailed(error, loadError);
        return nullptr;
    }
    // SDL counts these calls, so each failure below must pair this one with SDL_QuitSubSystem.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        OpenFailed(error, std::string("SDL audio: ") + SDL_GetError());
        return nullptr;
    }
    if (g_mix->OpenAudio(AudioClip::kDefaultFrequency, AUDIO_S16SYS, 2, 1024) != 0) {
        // Mix_GetError is SDL_GetError under another name, so it needs no entry in MixerLibrary.
        OpenFailed(error, std::string("Mix_OpenAudio: ") + Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    // The device may differ from the request, and conversion and limiter must follow what it
    // really uses.
    if (g_mix->QuerySpec(&frequency, &format, &channels) == 0) {
        OpenFailed(error, std::string("Mix_QuerySpec: ") + Mix_GetError());
        g_mix->CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    g_deviceOpen = true;
    return std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend(frequency, format, channels));
}

SdlAudioBackend::SdlAudioBackend(int frequency, uint16_t format, int channels)
    : deviceFrequency_(frequency), deviceFormat_(format), deviceChannels_(channels) {
    // One slot per mixer channel holds the id of the voice last started there; 0 means none, as
    // ids are positive.
    channelOwner_.assign(static_cast<std::size_t>(g_mix->AllocateChannels(kInitialChannels)), 0);
    // PostMix reads the stream as int16_t, so other formats keep the initial headroom_ and get no
    // limiter.
    if (format == AUDIO_S16SYS) {
        headroom_ = kMixHeadroom;
        limiter_ = std::make_unique<SoftLimiter>(frequency, channels);
        // Comes last because the audio thread may call PostMix at once, and it uses headroom_ and
        // limiter_.
        g_mix->SetPostMix(&SdlAudioBackend::PostMix, this);
    }
}

void SdlAudioBackend::PostMix(void* self, uint8_t* stream, int len) {
    auto* me = static_cast<SdlAudioBackend*>(self);
    const std::size_t frames = static_cast<std::size_t>(len) / (sizeof(int16_t) * me->deviceChannels_);
    // The gain of 1 / 0.25 = 4 undoes the headroom applied in ChannelVolume.
    me->limiter_->Process(reinterpret_cast<int16_t*>(stream), frames, 1.0f / me->headroom_);
}

int SdlAudioBackend::ChannelVolume(const Voice& v) const {
    // Volume 1 in a bus at 0.7 with headroom 0.25 gives 0.7 * 0.25 * 128 = 22.4, so 22.
    return static_cast<int>(std::lround(v.volume * BusGain(v.bus) * headroom_ * MIX_MAX_VOLUME));
}

void SdlAudioBackend::SetBusGain(AudioBus bus, float gain) {
    // Stored first, since ChannelVolume reads it back through BusGain.
    AudioBackend::SetBusGain(bus, gain);
    for (const auto& [id, v] : voices_)
        if (v.bus == bus && Live(id)) g_mix->Volume(v.channel, ChannelVolume(v));
}

SdlAudioBackend::~SdlAudioBackend() {
    // The hook goes first because it uses this object; chunks are released before CloseAudio
    // because their destructor calls the mixer.
    g_mix->SetPostMix(nullptr, nullptr);
    g_mix->HaltChannel(-1);
    voices_.clear();
    cache_.clear();
    g_mix->CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    g_deviceOpen = false;
}

std::shared_ptr<SdlAudioBackend::Chunk> SdlAudioBackend::ChunkFor(const std::shared_ptr<AudioClip>& clip) {
    // The key is an address that a new clip may reuse after an old one dies; the weak reference
    // tells them apart.
    if (auto it = cache_.find(clip.get()); it != cache_.end() && it->second.clip.lock() == clip)
        return it->second.chunk;

    auto chunk = std::make_shared<Chunk>();
    const auto* src = reinterpret_cast<const uint8_t*>(clip->samples().data());
    const std::size_t srcBytes = clip->samples().size() * sizeof(int16_t);
    if (deviceFormat_ == AUDIO_S16SYS && deviceChannels_ == clip->channels() &&
        deviceFrequency_ == clip->frequency()) {
        chunk->pcm.assign(src, src + srcBytes);
    } else {
        SDL_AudioStream* stream =
            SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(clip->channels()), clip->frequency(),
                               deviceFormat_, static_cast<Uint8>(deviceChannels_), deviceFrequency_);
        if (!stream) {
            Log::Warning("Audio: cannot convert clip '" + clip->name() + "': " + SDL_GetError());
            return nullptr;
        }
        bool ok = SDL_AudioStreamPut(stream, src, static_cast<int>(srcBytes)) == 0 &&
                  SDL_AudioStreamFlush(stream) == 0;
        if (ok) {
            chunk->pcm.resize(static_cast<std::size_t>(SDL_AudioStreamAvailable(stream)));
            ok = SDL_AudioStreamGet(stream, chunk->pcm.data(), static_cast<int>(chunk->pcm.size())) ==
                 static_cast<int>(chunk->pcm.size());
        }
        SDL_FreeAudioStream(stream);
        if (!ok) {
            Log::Warning("Audio: cannot convert clip '" + clip->name() + "': " + SDL_GetError());
            return nullptr;
        }
        // Keeps whole frames only: 16-bit stereo has 4 bytes a frame, so 4099 bytes become 4096.
        const std::size_t frameBytes = SDL_AUDIO_BITSIZE(deviceFormat_) / 8 * deviceChannels_;
        chunk->pcm.resize(chunk->pcm.size() / frameBytes * frameBytes);
    }
    if (chunk->pcm.empty()) {
        Log::Warning("Audio: clip '" + clip->name() + "' is empty in the device format");
        return nullptr;
    }
    // pcm must not change size from here on, as the mixer keeps this pointer.
    chunk->chunk = g_mix->QuickLoad_RAW(chunk->pcm.data(), static_cast<Uint32>(chunk->pcm.size()));
    if (!chunk->chunk) {
        Log::Warning("Audio: cannot load clip '" + clip->name() + "': " + Mix_GetError());
        return nullptr;
    }
    cache_[clip.get()] = CacheEntry{clip, chunk};
    return chunk;
}

int SdlAudioBackend::FreeChannel() {
    const int count = g_mix->AllocateChannels(-1);
    channelOwner_.resize(static_cast<std::size_t>(count), 0);
    // Paused channels count as playing for Mix_Playing, so they are never handed out.
    for (int i = 0; i < count; ++i)
        if (!g_mix->Playing(i)) return i;
    // With 16 busy channels this asks for 32 and the method returns 16, the first new one, or -1
    // if the mixer did not grow.
    const int grown = g_mix->AllocateChannels(std::max(kInitialChannels, count * 2));
    channelOwner_.resize(static_cast<std::size_t>(grown), 0);
    return grown > count ? count : -1;
}

int SdlAudioBackend::Play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop, AudioBus bus) {
    if (!clip || clip->empty()) {
        Log::Warning(std::string("Audio: cannot play ") +
                     (clip ? "empty clip '" + clip->name() + "'" : "a null clip"));
        return 0;
    }
    std::shared_ptr<Chunk> chunk = ChunkFor(clip);
    if (!chunk) return 0;
    const int channel = FreeChannel();
    if (channel < 0) {
        Log::Warning("Audio: no free mixer channel for '" + clip->name() + "'");
        return 0;
    }
    Voice v;
    v.volume = ClampVolume(volume);
    v.bus = bus;
    // Set before starting, or the first buffer could play at the level the channel's last voice
    // left.
    g_mix->Volume(channel, ChannelVolume(v));
    if (g_mix->PlayChannel(channel, chunk->chunk, loop ? -1 : 0) < 0) {
        Log::Warning("Audio: cannot play '" + clip->name() + "': " + Mix_GetError());
        return 0;
    }
    const int id = nextId_++;
    // Taking over the slot also makes an older voice that ended on this channel fail Live.
    channelOwner_[static_cast<std::size_t>(channel)] = id;
    v.channel = channel;
    v.chunk = std::move(chunk);
    v.length = clip->lengthSeconds();
    v.startTicks = SDL_GetTicks64();
    v.loop = loop;
    voices_[id] = std::move(v);
    return id;
}

// Gives the voice while it sounds or is paused, else null. If voice 5 ends on channel 2 and voice
// 9 starts there, the slot holds 9 and Live(5) is null even though the channel is playing.
const SdlAudioBackend::Voice* SdlAudioBackend::Live(int voice) const {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return nullptr;
    const Voice& v = it->second;
    // A channel that ran dry may already carry a newer voice.
    if (v.channel < 0 || static_cast<std::size_t>(v.channel) >= channelOwner_.size() ||
        channelOwner_[static_cast<std::size_t>(v.channel)] != voice || !g_mix->Playing(v.channel))
        return nullptr;
    return &v;
}

void SdlAudioBackend::Stop(int voice) {
    // Halting for a voice that is not live could cut off a newer one on the same channel.
    if (Live(voice)) {
        const int channel = voices_[voice].channel;
        g_mix->HaltChannel(channel);
        channelOwner_[static_cast<std::size_t>(channel)] = 0;
    }
    voices_.erase(voice);
}

void SdlAudioBackend::StopAll() {
    g_mix->HaltChannel(-1);
    std::fill(channelOwner_.begin(), channelOwner_.end(), 0);
    voices_.clear();
}

void SdlAudioBackend::Pause(int voice) {
    if (!Live(voice)) return;
    Voice& v = voices_[voice];
    // A second Pause must not move pausedSince, or the time already paused would count as played.
    if (v.paused) return;
    g_mix->Pause(v.channel);
    v.paused = true;
    v.pausedSince = SDL_GetTicks64();
}

void SdlAudioBackend::Resume(int voice) {
    if (!Live(voice)) return;
    Voice& v = voices_[voice];
    if (!v.paused) return;
    g_mix->Resume(v.channel);
    v.paused = false;
    // Paused at tick 3000 and resumed at 4500 adds 1500 ms, which PlaybackTime subtracts.
    v.pausedTotal += SDL_GetTicks64() - v.pausedSince;
}

void SdlAudioBackend::SetVolume(int voice, float volume) {
    if (!Live(voice)) return;
    Voice& v = voices_[voice];
    v.volume = ClampVolume(volume);
    g_mix->Volume(v.channel, ChannelVolume(v));
}

float SdlAudioBackend::Volume(int voice) const {
    const Voice* v = Live(voice);
    return v ? v->volume : 0.0f;
}

bool SdlAudioBackend::IsPlaying(int voice) const {
    const Voice* v = Live(voice);
    return v && !v->paused;
}

bool SdlAudioBackend::IsPaused(int voice) const {
    const Voice* v = Live(voice);
    return v && v->paused;
}

float SdlAudioBackend::PlaybackTime(int voice) const {
    const Voice* v = Live(voice);
    if (!v) return 0.0f;
    const uint64_t now = v->paused ? v->pausedSince : SDL_GetTicks64();
    // Started at tick 1000 with 500 ms paused, tick 4000 gives 2.5 s; a looping 2 s clip then
    // reports 0.5.
    const double elapsed = static_cast<double>(now - v->startTicks - v->pausedTotal) / 1000.0;
    // The device lags the clock by its buffer, so a clip may still sound a moment past its length.
    const double t = v->loop ? std::fmod(elapsed, v->length) : std::min(elapsed, v->length);
    return static_cast<float>(t);
}

int SdlAudioBackend::VoiceCount() const {
    int n = 0;
    for (const auto& [id, v] : voices_)
        if (Live(id)) ++n;
    return n;
}

int SdlAudioBackend::ChannelCount() const { return g_mix->AllocateChannels(-1); }

void SdlAudioBackend::Retire() {
    for (auto it = voices_.begin(); it != voices_.end();) {
        if (Live(it->first)) {
            ++it;
            continue;
        }
        const auto channel = static_cast<std::size_t>(it->second.channel);
        // A newer voice may own the slot by now, and its id must stay.
        if (channel < channelOwner_.size() && channelOwner_[channel] == it->first) channelOwner_[channel] = 0;
        it = voices_.erase(it);
    }
    // Voices keep their own reference to a chunk, so dropping the entry of a dead clip is safe.
    std::erase_if(cache_, [](const auto& entry) { return entry.second.clip.expired(); });
}

// The frame time is unused: the mixer plays on its own and PlaybackTime reads SDL's clock.
void SdlAudioBackend::Update(float) { Retire(); }

}  // namespace engine
