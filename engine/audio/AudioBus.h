#pragma once

namespace engine {

// The mix groups a voice plays in. Each has a gain, so that music, effects and notes sounding
// together leave headroom instead of summing past full scale.
enum class AudioBus { Music, Effects, Notes };
inline constexpr int kAudioBusCount = 3;

// Default gains: a landing (effect), its light-up note and the music together peak below full
// scale; the master limiter takes what is left.
inline constexpr float kDefaultBusGain[kAudioBusCount] = {0.45f, 0.7f, 0.55f};

}  // namespace engine
