#include "engine/audio/AudioClip.h"

#include <stdexcept>

namespace engine {

AudioClip::AudioClip(std::string name, int channels, std::vector<int16_t> samples, int frequency)
    : name_(std::move(name)), channels_(channels), frequency_(frequency), samples_(std::move(samples)) {
    if (channels_ != 1 && channels_ != 2)
        throw std::invalid_argument("AudioClip '" + name_ + "': channels must be 1 or 2, got " +
                                    std::to_string(channels_));
    if (frequency_ <= 0)
        throw std::invalid_argument("AudioClip '" + name_ + "': frequency must be positive, got " +
                                    std::to_string(frequency_));
    if (samples_.size() % static_cast<std::size_t>(channels_) != 0)
        throw std::invalid_argument("AudioClip '" + name_ + "': " + std::to_string(samples_.size()) +
                                    " samples is not a whole number of stereo frames");
}

}  // namespace engine
