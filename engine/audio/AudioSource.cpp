/*
 * Turns the settings of one source into calls on the current App's mixer. Play resamples the clip
 * for its pitch, starts a voice and keeps its id in voice_; later calls steer that voice by id,
 * and 0 means there is none. Volume and mute are stored here and sent on to a voice already
 * started.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

AudioBackend* AudioSource::Backend(bool create) const {
    // Only starting a sound may create the system; setters, queries and Stop leave an App without
    // audio as it is.
    AudioSystem* s = create ? AudioSystem::Ensure() : AudioSystem::Find();
    return s ? &s->backend() : nullptr;
}

void AudioSource::SetVolume(float v) {
    volume_ = std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
    if (auto* b = Backend(false); b && voice_) b->SetVolume(voice_, effectiveVolume());
}

void AudioSource::SetMute(bool m) {
    mute_ = m;
    // Muting sends volume 0 while the voice runs on, so unmuting is heard further into the clip.
    if (auto* b = Backend(false); b && voice_) b->SetVolume(voice_, effectiveVolume());
}

std::shared_ptr<AudioClip> AudioSource::Pitched(const std::shared_ptr<AudioClip>& source, float p) {
    if (std::fabs(p - 1.0f) < 1e-3f) return source;
    if (pitched_ && pitchedFrom_ == source.get() && pitchedAt_ == p) return pitched_;
    // Linear resampling: reading the source `p` frames per output frame.
    const int ch = source->channels();
    const auto& in = source->samples();
    const size_t frames = source->frames();
    const auto outFrames = static_cast<size_t>(std::floor(static_cast<double>(frames) / p));
    // At least one frame: 3 frames at pitch 4 give floor(0.75) = 0, raised to 1 here.
    std::vector<int16_t> out(std::max<size_t>(outFrames, 1) * ch);
    for (size_t f = 0; f < out.size() / ch; ++f) {
        // At pitch 1.5, output frame 1 reads position 1.5, halfway between source frames 1 and 2.
        double pos = static_cast<double>(f) * p;
        auto i0 = static_cast<size_t>(pos);
        size_t i1 = std::min(i0 + 1, frames - 1);
        i0 = std::min(i0, frames - 1);
        double t = pos - std::floor(pos);
        for (int c = 0; c < ch; ++c)
            out[f * ch + c] =
                static_cast<int16_t>(std::lround(in[i0 * ch + c] * (1 - t) + in[i1 * ch + c] * t));
    }
    pitched_ = std::make_shared<AudioClip>(source->name(), ch, std::move(out), source->frequency());
    pitchedFrom_ = source.get();
    pitchedAt_ = p;
    return pitched_;
}

void AudioSource::Play() {
    AudioBackend* b = Backend(true);
    if (!b) return;
    if (voice_) b->Stop(voice_);
    // Cleared before the clip check, so a refused Play leaves no old id behind.
    voice_ = 0;
    if (!clip || clip->empty()) {
        Log::Warning("AudioSource '" + gameObject()->name + "': no clip to play");
        return;
    }
    float p = std::isfinite(pitch) ? std::clamp(pitch, 0.1f, 4.0f) : 1.0f;
    voice_ = b->Play(Pitched(clip, p), effectiveVolume(), loop, bus);
    voicePitch_ = p;
}

void AudioSource::Stop() {
    if (auto* b = Backend(false); b && voice_) b->Stop(voice_);
    voice_ = 0;
}

void AudioSource::Pause() {
    if (auto* b = Backend(false); b && voice_) b->Pause(voice_);
}

void AudioSource::UnPause() {
    if (auto* b = Backend(false); b && voice_) b->Resume(voice_);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
    AudioBackend* b = Backend(true);
    if (!b) return;
    if (!oneShot || oneShot->empty()) {
        Log::Warning("AudioSource '" + gameObject()->name + "': PlayOneShot without a clip");
        return;
    }
    float scale = std::isfinite(volumeScale) ? std::max(0.0f, volumeScale) : 0.0f;
    // The id is dropped, so Stop, SetVolume and SetMute do not reach this voice, and pitch is not
    // applied.
    b->Play(oneShot, effectiveVolume() * scale, false, bus);
}

bool AudioSource::isPlaying() const {
    auto* b = Backend(false);
    return b && voice_ && b->IsPlaying(voice_);
}

float AudioSource::time() const {
    auto* b = Backend(false);
    // Voice time counts resampled seconds: at pitch 2, 0.5 s played is 1 s of the original clip.
    return b && voice_ ? b->PlaybackTime(voice_) * voicePitch_ : 0.0f;
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

}  // namespace engine
