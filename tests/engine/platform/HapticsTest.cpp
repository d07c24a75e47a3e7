/*
 * Checks how the current haptics object is swapped and how motor strengths become integer levels.
 * Installing one hands ownership in and gives the former one back, so the first test can put a
 * recorder in place, replace it and finally restore what was there before.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/platform/Haptics.h"
#include "engine/platform/NullHaptics.h"
#include "engine/platform/SdlControllerHaptics.h"

namespace engine {
namespace {

struct RecordedRumble {
    float low, high;
    int ms;
};

class RecordingHaptics : public Haptics {
public:
    explicit RecordingHaptics(std::vector<RecordedRumble>& log) : log_(log) {}
    void Rumble(float low, float high, int ms) override { log_.push_back({low, high, ms}); }

private:
    // Only a reference is held, so the vector has to outlive the recorder. The test declares it
    // before the pointers that own haptics, hence it is destroyed after them.
    std::vector<RecordedRumble>& log_;
};

TEST(Haptics, InstalledHapticsReceiveRumblesUntilReplaced) {
    std::vector<RecordedRumble> log;
    std::unique_ptr<Haptics> previous = Haptics::Install(std::make_unique<RecordingHaptics>(log));
    Haptics::Current().Rumble(0.25f, 0.75f, 90);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].low, 0.25f);
    EXPECT_EQ(log[0].high, 0.75f);
    EXPECT_EQ(log[0].ms, 90);

    std::unique_ptr<Haptics> mine = Haptics::Install(std::make_unique<NullHaptics>());
    Haptics::Current().Rumble(1, 1, 100);  // dropped
    EXPECT_EQ(log.size(), 1u);
    mine->Rumble(0, 0, 1);  // the caller owns what it got back
    EXPECT_EQ(log.size(), 2u);

    Haptics::Install(std::move(previous));
    // Without a controller (the dummy drivers have none) the default does nothing and never fails.
    Haptics::Current().Rumble(0.5f, 0.5f, 120);
}

TEST(Haptics, MotorLevelsAreClampedOntoSdlsRange) {
    struct Case {
        float strength;
        uint16_t level;
    };
    // Half strength gives 0.5 * 65535 = 32767.5, which is cut down to 0x7FFF, not rounded up. NaN
    // needs its own case because every ordered comparison with it is false, so a plain clamp may
    // let it through.
    const Case cases[] = {{0, 0},      {-1, 0},     {NAN, 0},          {0.5f, 0x7FFF},
                          {1, 0xFFFF}, {7, 0xFFFF}, {INFINITY, 0xFFFF}};
    for (const Case& c : cases)
        EXPECT_EQ(SdlControllerHaptics::MotorLevel(c.strength), c.level) << c.strength;
}

}  // namespace
}  // namespace engine
