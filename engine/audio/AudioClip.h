#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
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
    // A clip whose samples are made by `render` on first use (from any thread; one renders, the others
    // wait). Its length is known up front, so a mixer that only keeps time (the null one) never makes
    // it. `render` must give exactly frames x channels samples; a wrong count is padded or cut.
    AudioClip(std::string name, int channels, std::size_t frames,
              std::function<std::vector<int16_t>()> render, int frequency = kDefaultFrequency);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    const std::vector<int16_t>& samples() const;
    // Makes the samples now if they are made on first use.
    void Prepare() const { (void)samples(); }
    // False while a clip made on first use has not been made yet.
    bool rendered() const;
    // Sample frames: one sample per channel.
    std::size_t frames() const { return frames_; }
    // Seconds.
    float length() const { return static_cast<float>(lengthSeconds()); }
    // Double precision, for players that accumulate time against the clip's end.
    double lengthSeconds() const { return static_cast<double>(frames()) / frequency_; }
    bool empty() const { return frames_ == 0; }

private:
    std::string name_;
    int channels_;
    int frequency_;
    std::size_t frames_;
    mutable std::vector<int16_t> samples_;
    mutable std::function<std::vector<int16_t>()> render_;
    mutable std::once_flag once_;
    mutable std::atomic<bool> rendered_{true};
};

}  // namespace engine
