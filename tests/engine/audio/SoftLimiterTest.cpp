#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/SoftLimiter.h"

namespace engine {
namespace {

constexpr int kLimiterRate = 44100;

// Interleaved stereo: a sine of `amplitude` on the left, `rightScale` times it on the right.
std::vector<float> Stereo(float amplitude, float seconds, float rightScale = 1) {
    std::vector<float> out;
    const int frames = static_cast<int>(seconds * kLimiterRate);
    for (int i = 0; i < frames; ++i) {
        float s = amplitude * std::sin(6.2831853f * 220.0f * static_cast<float>(i) / kLimiterRate);
        out.push_back(s);
        out.push_back(s * rightScale);
    }
    return out;
}

float Peak(const std::vector<float>& v, size_t from = 0) {
    float p = 0;
    for (size_t i = from; i < v.size(); ++i) p = std::max(p, std::fabs(v[i]));
    return p;
}

}  // namespace

TEST(AudioSoftLimiter, QuietAudioPassesUnchanged) {
    SoftLimiter limiter(kLimiterRate, 2);
    std::vector<float> quiet = Stereo(0.85f, 0.2f), out = quiet;
    limiter.Process(out.data(), out.size() / 2);
    EXPECT_EQ(out, quiet);
    EXPECT_FLOAT_EQ(limiter.gain(), 1);
    // The 16-bit path with the mix's headroom undone: exactly the gain, nothing else.
    std::vector<int16_t> pcm = {0, 1, -1, 1000, -7000, 7000, 3, -3};
    std::vector<int16_t> expect;
    for (int16_t s : pcm) expect.push_back(static_cast<int16_t>(s * 4));
    limiter.Process(pcm.data(), pcm.size() / 2, 4.0f);
    EXPECT_EQ(pcm, expect);
}

TEST(AudioSoftLimiter, ASumThatWouldClipStaysWithinRangeAndRecovers) {
    SoftLimiter limiter(kLimiterRate, 2);
    // Three full-scale voices in phase: a peak of 3.
    std::vector<float> loud = Stereo(3.0f, 0.3f, 0.5f);
    std::vector<float> out = loud;
    limiter.Process(out.data(), out.size() / 2);
    EXPECT_LE(Peak(out), SoftLimiter::kThreshold + 1e-6f);
    EXPECT_GT(Peak(out), 0.8f * SoftLimiter::kThreshold) << "limited, not silenced";
    // One gain per frame: the right channel stays half the left.
    for (size_t i = 0; i + 1 < out.size(); i += 2) ASSERT_NEAR(out[i + 1], out[i] * 0.5f, 1e-6f);

    // Quiet audio after the burst is turned down a moment, then passes unchanged again.
    std::vector<float> after = Stereo(0.3f, 1.0f), tail = after;
    limiter.Process(tail.data(), tail.size() / 2);
    EXPECT_LT(tail[100], after[100]);
    const size_t late = 2 * static_cast<size_t>(0.8f * kLimiterRate);
    for (size_t i = late; i < tail.size(); ++i) ASSERT_FLOAT_EQ(tail[i], after[i]);

    // 16-bit, as the post-mix sees it: four voices mixed 12 dB down, brought back up.
    std::vector<int16_t> pcm;
    for (float s : Stereo(4.0f * 0.25f * 0.999f, 0.1f)) pcm.push_back(static_cast<int16_t>(s * 32767));
    SoftLimiter master(kLimiterRate, 2);
    master.Process(pcm.data(), pcm.size() / 2, 4.0f);
    int16_t peak = 0;
    for (int16_t s : pcm) peak = std::max<int16_t>(peak, static_cast<int16_t>(std::abs(s)));
    EXPECT_LE(peak, static_cast<int16_t>(SoftLimiter::kThreshold * 32768 + 1));
    EXPECT_GT(peak, 20000);
}

TEST(AudioSoftLimiter, NonFiniteSamplesBecomeSilence) {
    SoftLimiter limiter(kLimiterRate, 2);
    std::vector<float> v = {NAN, 0.5f, 0.2f, INFINITY, 0.1f, 0.1f};
    limiter.Process(v.data(), 3);
    EXPECT_EQ(v[0], 0);
    EXPECT_EQ(v[1], 0);
    EXPECT_EQ(v[2], 0);
    EXPECT_EQ(v[3], 0);
    EXPECT_FLOAT_EQ(v[4], 0.1f);
}

}  // namespace engine
