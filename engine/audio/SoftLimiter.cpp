/*
 * Tracks a peak envelope over interleaved audio and turns a frame down by threshold over envelope
 * while the envelope is above the threshold. The 16-bit overload converts block by block through
 * the float one. The envelope carries on between blocks and calls, so one instance must see one
 * stream in order.
 */
#include "engine/audio/SoftLimiter.h"

#include <cmath>

namespace engine {

SoftLimiter::SoftLimiter(int frequency, int channels)
    : release_(std::exp(-1.0f / (kReleaseSeconds * static_cast<float>(frequency > 0 ? frequency : 44100)))),
      channels_(channels > 0 ? channels : 1) {}

void SoftLimiter::Process(float* samples, std::size_t frames) {
    for (std::size_t f = 0; f < frames; ++f) {
        float* frame = samples + f * static_cast<std::size_t>(channels_);
        // One gain for the whole frame keeps the stereo image.
        float peak = 0;
        bool finite = true;
        for (int c = 0; c < channels_; ++c) {
            finite = finite && std::isfinite(frame[c]);
            peak = Max(peak, std::fabs(frame[c]));
        }
        // An infinite peak would never decay out of the envelope and would mute every later frame,
        // so the bad frame is silenced and the envelope left as it was.
        if (!finite) {
            for (int c = 0; c < channels_; ++c) frame[c] = 0;
            continue;
        }
        // A peak of 1.78 gives g = 0.89 / 1.78 = 0.5, which puts that frame on the threshold.
        envelope_ = Max(peak, envelope_ * release_);
        if (envelope_ <= threshold_) continue;
        const float g = threshold_ / envelope_;
        for (int c = 0; c < channels_; ++c) frame[c] *= g;
    }
}

void SoftLimiter::Process(int16_t* samples, std::size_t frames, float gain) {
    constexpr std::size_t kBlock = 256;
    float buf[kBlock * 8];
    const std::size_t perBlock = kBlock * 8 / static_cast<std::size_t>(channels_);
    for (std::size_t done = 0; done < frames;) {
        const std::size_t n = frames - done < perBlock ? frames - done : perBlock;
        const std::size_t count = n * static_cast<std::size_t>(channels_);
        int16_t* in = samples + done * static_cast<std::size_t>(channels_);
        for (std::size_t i = 0; i < count; ++i) buf[i] = static_cast<float>(in[i]) * gain / 32768.0f;
        Process(buf, n);
        // Limited values stay within 0.89 * 32768, about 29164, so the cast fits 16 bits without a
        // clamp.
        for (std::size_t i = 0; i < count; ++i) in[i] = static_cast<int16_t>(std::lround(buf[i] * 32768.0f));
        done += n;
    }
}

}  // namespace engine
