#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

// Writes clips as canonical 16-bit PCM RIFF/WAVE files (44-byte header, little endian).
class WavWriter {
public:
    // The whole file in memory.
    static std::vector<uint8_t> Encode(const AudioClip& clip);
    // false, with the reason in *error when given, if the file cannot be written; never throws.
    static bool Write(const AudioClip& clip, const std::string& path, std::string* error = nullptr);
};

}  // namespace engine
