/*
 * Checks that a clip's length is its frames (samples divided by channels) over its sample rate,
 * and that malformed PCM makes the constructor throw an exception naming the clip.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/audio/AudioClip.h"

namespace engine {
namespace {

TEST(AudioClip, LengthCountsFramesNotSamples) {
    const AudioClip mono("m", 1, std::vector<int16_t>(22050));
    // 44100 samples over 2 channels are 22050 frames, and at the default 44100 Hz that is 0.5 s.
    const AudioClip stereo("s", 2, std::vector<int16_t>(44100));
    const AudioClip slow("slow", 1, std::vector<int16_t>(11025), 22050);
    EXPECT_FLOAT_EQ(mono.length(), 0.5f);
    EXPECT_FLOAT_EQ(stereo.length(), 0.5f);
    EXPECT_EQ(stereo.frames(), 22050u);
    EXPECT_FLOAT_EQ(slow.length(), 0.5f);
    EXPECT_EQ(AudioClip("e", 1, {}).length(), 0.0f);
}

TEST(AudioClip, RejectsMalformedPcmWithItsName) {
    struct Case {
        int channels;
        std::size_t samples;
        int frequency;
    };
    // Nine samples divide evenly by three, so that case fails for its channel count alone. Three
    // samples cannot form whole stereo frames.
    for (Case c :
         {Case{0, 10, 44100}, Case{3, 9, 44100}, Case{2, 3, 44100}, Case{1, 10, 0}, Case{1, 10, -8000}}) {
        try {
            AudioClip("Broken", c.channels, std::vector<int16_t>(c.samples), c.frequency);
            ADD_FAILURE() << "accepted channels=" << c.channels << " samples=" << c.samples;
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find("'Broken'"), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace engine
