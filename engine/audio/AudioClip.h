#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A sound held in memory as 16-bit PCM, mono or stereo (interleaved L, R). Immutable once made, so one
// clip can be shared by any number of voices through std::shared_ptr.
class AudioClip {
  public:
    static constexpr int kDefaultFrequency = 44100;

    // Throws std::invalid_argument when channels is not 1 or 2, frequency is not positive, or the sample
    // count is not a whole number of frames.
    AudioClip(std::string name, int channels, std::vector<int16_t> samples,
              int frequency = kDefaultFrequency);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    const std::vector<int16_t>& samples() const { return samples_; }
    // Sample frames: one sample per channel.
    std::size_t frames() const { return samples_.size() / static_cast<std::size_t>(channels_); }
    // Seconds.
    float length() const { return static_cast<float>(lengthSeconds()); }
    // Double precision, for players that accumulate time against the clip's end.
    double lengthSeconds() const { return static_cast<double>(frames()) / frequency_; }
    bool empty() const { return samples_.empty(); }

  private:
    std::string name_;
    int channels_;
    int frequency_;
    std::vector<int16_t> samples_;
};

}  // namespace engine
