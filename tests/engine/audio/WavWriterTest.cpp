/*
 * Checks that an AudioClip is turned into a 44-byte WAV header followed by its samples, and that
 * the same bytes reach the disk. The header test decodes the encoder's output with small
 * little-endian readers and compares each field with the clip. The file tests use a temporary
 * folder made before each test and removed after it, and compare what was written with a fresh
 * encoding.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/audio/WavWriter.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

uint32_t Read32(const std::vector<uint8_t>& b, std::size_t at) {
    // The top byte is widened to unsigned before its shift: as a plain int, a value of 128 or more
    // moved by 24 would reach the sign bit.
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}
uint16_t Read16(const std::vector<uint8_t>& b, std::size_t at) {
    return static_cast<uint16_t>(b[at] | b[at + 1] << 8);
}
std::string Tag(const std::vector<uint8_t>& b, std::size_t at) {
    return std::string(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at) + 4);
}

class AudioWavWriter : public ::testing::Test {
protected:
    void SetUp() override {
        // A folder of its own: builds and test runs side by side never share one.
        std::string pattern = (fs::temp_directory_path() / "sparkwell-wav-XXXXXX").string();
        // mkdtemp swaps the X's for a unique suffix in place, so it needs the string's own
        // writable buffer, and pattern then holds the real folder name.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

TEST_F(AudioWavWriter, HeaderDescribesThePcmThatFollows) {
    struct Case {
        int channels, frequency;
        std::vector<int16_t> samples;
    };
    const Case cases[] = {
        {1, 44100, {0, 1, -1, 32767, -32768, 258}},
        {2, 22050, {100, -100, 2000, -2000}},
        {1, 44100, {}},
    };
    for (const Case& c : cases) {
        const AudioClip clip("c", c.channels, c.samples, c.frequency);
        const std::vector<uint8_t> b = WavWriter::Encode(clip);
        const uint32_t dataBytes = static_cast<uint32_t>(c.samples.size() * 2);
        // Fatal on purpose: the readers below index without a bounds check. Six mono samples give
        // 12 data bytes, so 56 in all and 48 in the RIFF size field.
        ASSERT_EQ(b.size(), 44u + dataBytes);
        EXPECT_EQ(Tag(b, 0), "RIFF");
        EXPECT_EQ(Read32(b, 4), 36u + dataBytes);
        EXPECT_EQ(Tag(b, 8), "WAVE");
        EXPECT_EQ(Tag(b, 12), "fmt ");
        EXPECT_EQ(Read32(b, 16), 16u);
        EXPECT_EQ(Read16(b, 20), 1u);
        EXPECT_EQ(Read16(b, 22), c.channels);
        EXPECT_EQ(Read32(b, 24), static_cast<uint32_t>(c.frequency));
        // Bytes per second: 22050 Hz with two channels of 2 bytes gives 88200, and the block size
        // checked next is 4.
        EXPECT_EQ(Read32(b, 28), static_cast<uint32_t>(c.frequency * c.channels * 2));
        EXPECT_EQ(Read16(b, 32), c.channels * 2);
        EXPECT_EQ(Read16(b, 34), 16u);
        EXPECT_EQ(Tag(b, 36), "data");
        EXPECT_EQ(Read32(b, 40), dataBytes);
        for (std::size_t i = 0; i < c.samples.size(); ++i)
            EXPECT_EQ(static_cast<int16_t>(Read16(b, 44 + 2 * i)), c.samples[i]) << i;
    }
}

TEST_F(AudioWavWriter, WritesTheEncodedBytesToDisk) {
    const AudioClip clip("beep", 1, {1, 2, 3, -4}, 44100);
    const fs::path path = dir_ / "beep.wav";
    std::string error;
    ASSERT_TRUE(WavWriter::Write(clip, path.string(), &error)) << error;
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses keep this from being read as a function declaration.
    const std::vector<uint8_t> onDisk((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(onDisk, WavWriter::Encode(clip));
}

TEST_F(AudioWavWriter, UnwritablePathReturnsFalseWithAReason) {
    const AudioClip clip("beep", 1, {1, 2, 3}, 44100);
    // A missing parent folder, a path that is itself a folder, and an empty path.
    for (const fs::path& bad : {dir_ / "missing" / "x.wav", dir_, fs::path("")}) {
        std::string error;
        EXPECT_FALSE(WavWriter::Write(clip, bad.string(), &error)) << bad;
        EXPECT_NE(error.find("cannot open"), std::string::npos) << error;
    }
    EXPECT_FALSE(WavWriter::Write(clip, (dir_ / "missing" / "y.wav").string()));  // no error sink
    // A failed write must not leave the parent folder behind.
    EXPECT_FALSE(fs::exists(dir_ / "missing"));
}

}  // namespace
}  // namespace engine
