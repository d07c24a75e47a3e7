/*
 * Keeps time for voices without producing sound. Play stores a voice under a fresh id, Update
 * moves unpaused voices forward and erases those that reach their end, and the remaining calls
 * look the id up in voices_. An id that is not in the map therefore covers stopped, finished and
 * never issued voices alike.
 */
#include "engine/audio/NullAudioBackend.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {
namespace {
// Frame times are floats: 0.25 + 0.2499 + 0.0001 falls a few nanoseconds short of 0.5. Anything closer to
// the end than this (well under one sample) has reached it.
constexpr double kEndTolerance = 1e-6;
}  // namespace

int NullAudioBackend::Play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop, AudioBus) {
    if (!clip || clip->empty()) {
        Log::Warning(std::string("Audio: cannot play ") +
                     (clip ? "empty clip '" + clip->name() + "'" : "a null clip"));
        return 0;
    }
    const int id = nextId_++;
    // The voice copies the length and keeps no reference to the clip.
    voices_[id] = Voice{clip->lengthSeconds(), 0.0, ClampVolume(volume), loop, false};
    return id;
}

void NullAudioBackend::Stop(int voice) { voices_.erase(voice); }

void NullAudioBackend::StopAll() { voices_.clear(); }

void NullAudioBackend::Pause(int voice) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.paused = true;
}

void NullAudioBackend::Resume(int voice) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.paused = false;
}

void NullAudioBackend::SetVolume(int voice, float volume) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.volume = ClampVolume(volume);
}

const NullAudioBackend::Voice* NullAudioBackend::Find(int voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? nullptr : &it->second;
}

float NullAudioBackend::Volume(int voice) const {
    const Voice* v = Find(voice);
    return v ? v->volume : 0.0f;
}

bool NullAudioBackend::IsPlaying(int voice) const {
    const Voice* v = Find(voice);
    return v && !v->paused;
}

bool NullAudioBackend::IsPaused(int voice) const {
    const Voice* v = Find(voice);
    return v && v->paused;
}

float NullAudioBackend::PlaybackTime(int voice) const {
    const Voice* v = Find(voice);
    return v ? static_cast<float>(v->time) : 0.0f;
}

void NullAudioBackend::Update(float unscaledDeltaSeconds) {
    // Zero, negative or non-finite time is ignored; a NaN would stick in the clock of every
    // running voice.
    if (!std::isfinite(unscaledDeltaSeconds) || unscaledDeltaSeconds <= 0.0f) return;
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& v = it->second;
        if (!v.paused) {
            v.time += unscaledDeltaSeconds;
            if (v.time + kEndTolerance >= v.length) {
                if (!v.loop) {
                    it = voices_.erase(it);
                    continue;
                }
                // Handles a step longer than the clip: length 0.5 and time 1.7 give 0.2. Length is
                // above 0 because Play refuses empty clips.
                v.time = std::fmod(v.time, v.length);
                // A time within the tolerance below the length passes fmod unchanged; it counts as
                // the start of the next round.
                if (v.length - v.time <= kEndTolerance) v.time = 0.0;
            }
        }
        ++it;
    }
}

}  // namespace engine
