/*
 * Builds a WAV file as bytes in memory, then writes it to disk in one call. The small Put helpers
 * append little-endian fields whatever the byte order of the machine. Write checks that the sizes
 * fit the header before it calls Encode, and removes the file if writing fails.
 */
#include "engine/audio/WavWriter.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>

namespace engine {
namespace {

void Put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v & 0xFF));
    out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// The array of 5 takes a four-character literal; its terminating zero is not written.
void PutTag(std::vector<uint8_t>& out, const char (&tag)[5]) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}

bool WriteFailed(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}

}  // namespace

// The sample bytes plus 36 must fit in 32 bits; Write checks this, and a direct caller has to.
std::vector<uint8_t> WavWriter::Encode(const AudioClip& clip) {
    const uint32_t channels = static_cast<uint32_t>(clip.channels());
    const uint32_t rate = static_cast<uint32_t>(clip.frequency());
    const uint32_t blockAlign = channels * 2;
    const uint32_t dataBytes = static_cast<uint32_t>(clip.samples().size() * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // Counts all bytes after this field: 44 + dataBytes - 8. For 1000 samples that is 2036 in a
    // file of 2044 bytes.
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);  // fmt chunk size for PCM
    Put16(out, 1);   // PCM
    Put16(out, channels);
    Put32(out, rate);
    // Bytes per second: 44100 Hz mono gives 88200.
    Put32(out, rate * blockAlign);
    Put16(out, blockAlign);
    Put16(out, 16);
    PutTag(out, "data");
    Put32(out, dataBytes);
    for (int16_t s : clip.samples()) Put16(out, static_cast<uint16_t>(s));
    return out;
}

bool WavWriter::Write(const AudioClip& clip, const std::string& path, std::string* error) {
    // RIFF sizes are 32-bit.
    if (clip.samples().size() * 2 > std::numeric_limits<uint32_t>::max() - 36)
        return WriteFailed(error, "clip '" + clip.name() + "' is too long for a WAV file");
    const std::vector<uint8_t> bytes = Encode(clip);
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return WriteFailed(error, "cannot open '" + path + "' for writing: " + std::strerror(errno));
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // Saved at once because fclose may change errno.
    const int writeErrno = errno;
    // Buffered bytes may reach the disk only here, so a failed close counts as a failed write.
    const bool closed = std::fclose(f) == 0;
    if (!written || !closed) {
        std::remove(path.c_str());
        return WriteFailed(error,
                           "cannot write '" + path + "': " + std::strerror(written ? errno : writeErrno));
    }
    return true;
}

}  // namespace engine
