/*
 * Builds clips either from samples given up front or from a render function that runs on the first
 * call to samples(). Both constructors pass through Check, and members filled in under call_once
 * let const readers on several threads share one result.
 */
#include "engine/audio/AudioClip.h"

#include <stdexcept>

namespace engine {
namespace {
void Check(const std::string& name, int channels, int frequency) {
    if (channels != 1 && channels != 2)
        throw std::invalid_argument("AudioClip '" + name + "': channels must be 1 or 2, got " +
                                    std::to_string(channels));
    if (frequency <= 0)
        throw std::invalid_argument("AudioClip '" + name + "': frequency must be positive, got " +
                                    std::to_string(frequency));
}
}  // namespace

AudioClip::AudioClip(std::string name, int channels, std::vector<int16_t> samples, int frequency)
    : name_(std::move(name)), channels_(channels), frequency_(frequency), samples_(std::move(samples)) {
    // Runs before the division below, which a channel count of 0 would break.
    Check(name_, channels_, frequency_);
    if (samples_.size() % static_cast<std::size_t>(channels_) != 0)
        throw std::invalid_argument("AudioClip '" + name_ + "': " + std::to_string(samples_.size()) +
                                    " samples is not a whole number of stereo frames");
    frames_ = samples_.size() / static_cast<std::size_t>(channels_);
}

AudioClip::AudioClip(std::string name, int channels, std::size_t frames,
                     std::function<std::vector<int16_t>()> render, int frequency)
    : name_(std::move(name)),
      channels_(channels),
      frequency_(frequency),
      frames_(frames),
      render_(std::move(render)) {
    Check(name_, channels_, frequency_);
    rendered_ = !render_;
}

const std::vector<int16_t>& AudioClip::samples() const {
    // rendered_ turns true last, so a thread that sees it set may read samples_ without touching
    // once_.
    if (!rendered_) {
        std::call_once(once_, [this] {
            // If render_ throws, nothing is stored and once_ stays open, so the next call tries
            // again.
            std::vector<int16_t> made = render_();
            made.resize(frames_ * static_cast<std::size_t>(channels_), 0);
            samples_ = std::move(made);
            // Releases whatever the function captured, as it will not run again.
            render_ = nullptr;
            rendered_ = true;
        });
    }
    return samples_;
}

bool AudioClip::rendered() const { return rendered_; }

}  // namespace engine
