/*
 * Runs the sounds command in process and inspects the files it leaves behind. Each test gets its
 * own temporary directory, passes a path below it as the output, and checks the exit code. On
 * success the WAV headers are compared with the shared bank's clips; on failure the message on
 * stderr is checked.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Commands.h"
#include "game/Sound/SoundBank.h"

namespace {

namespace fs = std::filesystem;

// Reads a little-endian number by starting at its highest byte: 44 AC in hex becomes AC44, which
// is 44100. The cast to uint8_t keeps bytes above 127 from being sign-extended. The caller must
// make sure the bytes exist.
uint32_t Le(const std::vector<char>& b, std::size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(b[at + i]);
    return v;
}

class SoundsCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name keep runs side by side out of each other's files.
        root = fs::temp_directory_path() / ("sparkwell-sounds-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
    }
    void TearDown() override { fs::remove_all(root); }
    int Run(const fs::path& out) {
        app::CommandLine cl;
        cl.command = "sounds";
        cl.out = out.string();
        return app::RunSounds(cl);
    }
    fs::path root;
};

TEST_F(SoundsCommandTest, WritesEveryClipAsPcmWavIntoANewDirectory) {
    // Neither level exists yet, so the command has to create both.
    const fs::path out = root / "nested" / "sounds";
    ASSERT_EQ(Run(out), 0);
    const auto clips = Sparkwell::Sound::SoundBank::Shared().AllClips();
    // One file for each clip and nothing else in the directory.
    EXPECT_EQ(std::distance(fs::directory_iterator(out), fs::directory_iterator()),
              static_cast<long>(clips.size()));
    for (const auto& clip : clips) {
        std::ifstream in(out / (clip->name() + ".wav"), std::ios::binary);
        ASSERT_TRUE(in) << clip->name();
        const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // 44 bytes is the plain WAV header, so the fixed offsets read below are inside the file.
        ASSERT_GE(bytes.size(), 44u) << clip->name();
        EXPECT_EQ(std::string(bytes.data(), 4), "RIFF");
        EXPECT_EQ(Le(bytes, 20, 2), 1u) << "PCM";
        EXPECT_EQ(Le(bytes, 34, 2), 16u) << "bits per sample";
        // The data size is in bytes, two for each 16-bit sample.
        EXPECT_EQ(Le(bytes, 40, 4), clip->samples().size() * 2) << clip->name();
    }
}

TEST_F(SoundsCommandTest, AnUnusableDirectoryIsExitTwo) {
    fs::create_directories(root);
    // A regular file stands where a parent directory is needed, so the output directory can't be
    // created.
    std::ofstream(root / "file") << "not a directory";
    testing::internal::CaptureStderr();
    const fs::path out = root / "file" / "sounds";
    EXPECT_EQ(Run(out), 2);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find(out.string()), std::string::npos) << err;
    // The first line break must be the last character, which rules out both a second line and a
    // missing line end.
    EXPECT_EQ(err.find('\n'), err.size() - 1) << "one line: " << err;
}

}  // namespace
