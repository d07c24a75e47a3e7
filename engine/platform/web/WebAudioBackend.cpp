/*
 * Makes voices audible in the page while the base class keeps their state and clock. Each playback
 * call goes to NullAudioBackend first, and the values it then reports (volume, bus gain, playback
 * time) are what the page receives. live_ remembers what is needed to start a voice again, and
 * buffers_ maps clips to sample buffers already copied into the page. No source starts until
 * Update finds the page's audio context running and sets unlocked_.
 */
#include "engine/platform/web/WebAudioBackend.h"

#include <emscripten.h>

#include "engine/core/Log.h"

namespace engine {
namespace {
// The page's audio graph: voices → bus gains → limiter → speakers. The context is made (and
// resumed) by the page's first interaction handler; everything here waits for it.
EM_JS(int, sw_audio_ready, (), {
    var a = Module.sparkwellAudio;
    return a && a.context && a.context.state == "running" ? 1 : 0;
});
// Splits interleaved 16-bit samples into one float array per channel, scaled so that -32768
// becomes -1. HEAP16 is indexed in 2-byte units, hence the shift of the byte address. In a stereo
// clip, frame 3 of channel 1 is sample 3 * 2 + 1 = 7.
EM_JS(int, sw_audio_buffer, (const int16_t* samples, int frames, int channels, int rate), {
    var a = Module.sparkwellAudio;
    var buffer = a.context.createBuffer(channels, frames, rate);
    for (var c = 0; c < channels; ++c) {
        var out = buffer.getChannelData(c);
        for (var i = 0; i < frames; ++i) out[i] = HEAP16[(samples >> 1) + i * channels + c] / 32768;
    }
    a.buffers.push(buffer);
    return a.buffers.length - 1;
});
// Starts a voice partway in: a 3 s loop that has reached 7 s starts at 1 s, while a one-shot's
// offset is capped at its length.
EM_JS(void, sw_audio_start, (int voice, int buffer, int bus, float volume, int loop, double offset), {
    var a = Module.sparkwellAudio;
    var source = a.context.createBufferSource();
    source.buffer = a.buffers[buffer];
    source.loop = !!loop;
    var gain = a.context.createGain();
    gain.gain.value = volume;
    source.connect(gain);
    gain.connect(a.buses[bus]);
    var length = source.buffer.duration;
    source.start(0, loop ? offset % length : Math.min(offset, length));
    source.onended = function() {
        // The end event arrives later, when the same voice may already have a new source after a
        // pause and resume; only the entry of this very source is removed.
        if (a.voices[voice] && a.voices[voice].source == source) delete a.voices[voice];
    };
    a.voices[voice] = {source : source, gain : gain};
});
EM_JS(void, sw_audio_stop, (int voice), {
    var a = Module.sparkwellAudio;
    var v = a && a.voices[voice];
    if (!v) return;
    try {
        v.source.stop();
    } catch (e) {
    }
    v.source.disconnect();
    v.gain.disconnect();
    delete a.voices[voice];
});
EM_JS(void, sw_audio_volume, (int voice, float volume), {
    var a = Module.sparkwellAudio;
    var v = a && a.voices[voice];
    if (v) v.gain.gain.value = volume;
});
EM_JS(void, sw_audio_bus, (int bus, float gain), {
    var a = Module.sparkwellAudio;
    if (a && a.buses[bus]) a.buses[bus].gain.value = gain;
});
}  // namespace

std::unique_ptr<AudioBackend> CreateAudioBackend(bool headless) {
    if (headless) return std::make_unique<NullAudioBackend>();
    return std::make_unique<WebAudioBackend>();
}

int WebAudioBackend::BufferFor(const std::shared_ptr<AudioClip>& clip) {
    auto it = buffers_.find(clip.get());
    // The key is a bare address, which a new clip may reuse after the old one is freed. The weak
    // pointer tells the two apart: once expired, the samples are uploaded again and the entry is
    // replaced.
    if (it != buffers_.end() && !it->second.first.expired()) return it->second.second;
    const auto& samples = clip->samples();
    int id = sw_audio_buffer(samples.data(), static_cast<int>(clip->frames()), clip->channels(),
                             clip->frequency());
    buffers_[clip.get()] = {clip, id};
    return id;
}

// Starts an existing voice at the time the base class says it has reached. It does nothing while
// the page is locked, the voice already sounds or it is paused, so a second call cannot layer two
// sources.
void WebAudioBackend::Sound(int voice, Live& live) {
    if (!unlocked_ || live.sounding || IsPaused(voice)) return;
    sw_audio_start(voice, BufferFor(live.clip), static_cast<int>(live.bus), Volume(voice), live.loop ? 1 : 0,
                   PlaybackTime(voice));
    live.sounding = true;
}

int WebAudioBackend::Play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop, AudioBus bus) {
    int voice = NullAudioBackend::Play(clip, volume, loop, bus);
    // Zero means the base class gave no voice, so nothing is recorded or started.
    if (voice == 0) return 0;
    Live& live = live_[voice];
    live.clip = clip;
    live.bus = bus;
    live.loop = loop;
    if (unlocked_) {
        sw_audio_start(voice, BufferFor(clip), static_cast<int>(bus), ClampVolume(volume), loop ? 1 : 0, 0);
        live.sounding = true;
    }
    return voice;
}

void WebAudioBackend::SetBusGain(AudioBus bus, float gain) {
    NullAudioBackend::SetBusGain(bus, gain);
    // While locked, the gain is held only by the base class; Update hands over the gains at the
    // unlock.
    if (unlocked_) sw_audio_bus(static_cast<int>(bus), BusGain(bus));
}

void WebAudioBackend::Stop(int voice) {
    NullAudioBackend::Stop(voice);
    sw_audio_stop(voice);
    live_.erase(voice);
}

void WebAudioBackend::StopAll() {
    NullAudioBackend::StopAll();
    for (auto& [voice, live] : live_) sw_audio_stop(voice);
    live_.clear();
}

void WebAudioBackend::Pause(int voice) {
    NullAudioBackend::Pause(voice);
    auto it = live_.find(voice);
    if (it == live_.end()) return;
    // A Web Audio source can be started only once, so a pause discards it and Resume builds a new
    // one through Sound.
    sw_audio_stop(voice);
    it->second.sounding = false;
}

void WebAudioBackend::Resume(int voice) {
    // The base class must resume first, as Sound refuses a voice that is still paused.
    NullAudioBackend::Resume(voice);
    auto it = live_.find(voice);
    if (it == live_.end()) return;
    Sound(voice, it->second);
}

void WebAudioBackend::SetVolume(int voice, float volume) {
    NullAudioBackend::SetVolume(voice, volume);
    sw_audio_volume(voice, Volume(voice));
}

void WebAudioBackend::Update(float dt) {
    NullAudioBackend::Update(dt);
    // Retired voices (ended or stopped) leave the page too.
    for (auto it = live_.begin(); it != live_.end();) {
        // A paused voice is kept, since Resume needs its entry.
        if (!IsPlaying(it->first) && !IsPaused(it->first)) {
            sw_audio_stop(it->first);
            it = live_.erase(it);
        } else {
            ++it;
        }
    }
    if (!unlocked_ && sw_audio_ready()) {
        unlocked_ = true;
        // Gains go to the page before the loops start, so the loops do not begin at an outdated
        // level.
        for (int b = 0; b < kAudioBusCount; ++b) sw_audio_bus(b, BusGain(static_cast<AudioBus>(b)));
        // Effects from before the first interaction stay silent; the loops go on from where they are.
        for (auto& [voice, live] : live_)
            if (live.loop) Sound(voice, live);
    }
}

}  // namespace engine
