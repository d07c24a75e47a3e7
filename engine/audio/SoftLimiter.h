#pragma once
#include <cstddef>
#include <cstdint>

namespace engine {

// The master limiter: samples (full scale = 1) whose level stays under the threshold pass
// unchanged; above it the gain drops at once to keep the peak at the threshold and recovers over
// the release time, so a sum that would clip stays within range without the crackle of a clip.
class SoftLimiter {
public:
    static constexpr float kThreshold = 0.89f;  // -1 dBFS
    static constexpr float kReleaseSeconds = 0.08f;

    SoftLimiter(int frequency, int channels);

    // Interleaved frames of `channels` samples, in place; every result lies within the threshold.
    void Process(float* samples, std::size_t frames);
    // From 16-bit samples scaled by `gain` (the mix's headroom undone) back to 16-bit.
    void Process(int16_t* samples, std::size_t frames, float gain);

    // The gain applied to the last frame (1 when nothing was limited).
    float gain() const { return threshold_ / Max(envelope_, threshold_); }

private:
    static float Max(float a, float b) { return a > b ? a : b; }
    float threshold_ = kThreshold;
    float release_;  // per-sample decay of the envelope
    float envelope_ = 0;
    int channels_;
};

}  // namespace engine
