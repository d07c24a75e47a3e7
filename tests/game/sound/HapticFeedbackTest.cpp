/*
 * Checks which vibration a feedback kind produces and whether it reaches the device. A feedback
 * passes the player's vibration setting, is mapped to an effect for the platform, and goes to a
 * replaceable vibrator. The fixture puts in a vibrator that records effects, while the last test
 * goes one layer lower and records the rumbles the default vibrator sends to the engine. Both
 * replacements are global, so each is handed back when its test ends.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/platform/Haptics.h"
#include "engine/platform/PreferenceStore.h"
#include "game/Data/GameDataBase.h"
#include "game/HyperCasual/HapticFeedback.h"

namespace HyperCasual {
namespace {

using Sparkwell::Data::GameDataBase;
using Sparkwell::Data::UIFeedbackType;
using Effect = HapticFeedback::Effect;

// None is left out because it is the one kind that must produce no effect; the tests check it
// separately.
const UIFeedbackType kAllKinds[] = {UIFeedbackType::Selection,    UIFeedbackType::ImpactLight,
                                    UIFeedbackType::ImpactMedium, UIFeedbackType::ImpactHeavy,
                                    UIFeedbackType::Success,      UIFeedbackType::Warning,
                                    UIFeedbackType::Error};

// A fresh player record and a vibrator that records instead of rumbling.
class HapticFeedbackTest : public ::testing::Test {
protected:
    // The old record is dropped first, so settings changed by an earlier test don't carry over.
    // SetVibrator returns the vibrator it replaces, which is kept for TearDown.
    void SetUp() override {
        engine::PreferenceStore::Close();
        GameDataBase::Unload();
        previous_ = HapticFeedback::SetVibrator([this](Effect e) { effects.push_back(e); });
    }
    void TearDown() override {
        // The recording lambda holds a pointer to this fixture, so it must be taken out before the
        // fixture is destroyed.
        HapticFeedback::SetVibrator(previous_);
        GameDataBase::Unload();
    }
    // Effects in the order they were fired; tests clear it between kinds.
    std::vector<Effect> effects;

private:
    HapticFeedback::Vibrator previous_;
};

TEST_F(HapticFeedbackTest, VibrationStartsOffAndThenNothingVibrates) {
    // The rest of the test means something only if a new player record has vibration off.
    ASSERT_FALSE(GameDataBase::PlayerData().vibrateEnabled());
    for (UIFeedbackType kind : kAllKinds) HapticFeedback::Generate(kind);
    EXPECT_TRUE(effects.empty());
}

TEST_F(HapticFeedbackTest, EveryKindButNoneGivesOneStandardVibrationOnTheDesktop) {
    GameDataBase::PlayerData().vibrateEnabled(true);
    HapticFeedback::Generate(UIFeedbackType::None);
    EXPECT_TRUE(effects.empty());
    for (UIFeedbackType kind : kAllKinds) {
        // Emptied on each pass, so the comparison sees one kind's output and also catches a kind
        // that fires twice.
        effects.clear();
        HapticFeedback::Generate(kind);
        EXPECT_EQ(effects, std::vector<Effect>{Effect::Vibration}) << static_cast<int>(kind);
    }
    effects.clear();
    HapticFeedback::Generate(static_cast<UIFeedbackType>(42));  // a corrupt settings value
    EXPECT_EQ(effects, std::vector<Effect>{Effect::Vibration});
}

TEST(HapticFeedback, PhonePlatformsMapKindsToTheirEffects) {
    struct Case {
        UIFeedbackType type;
        Effect ios;
    };
    // Only iOS tells the kinds apart. Android gives the one standard vibration for each of them
    // and the web gives nothing. The value 42 matches no kind here and falls back to Selection on
    // iOS.
    const Case cases[] = {
        {UIFeedbackType::ImpactLight, Effect::LightImpact},
        {UIFeedbackType::ImpactMedium, Effect::MediumImpact},
        {UIFeedbackType::ImpactHeavy, Effect::HeavyImpact},
        {UIFeedbackType::Success, Effect::SuccessNotification},
        {UIFeedbackType::Warning, Effect::WarningNotification},
        {UIFeedbackType::Error, Effect::ErrorNotification},
        {UIFeedbackType::Selection, Effect::Selection},
        {static_cast<UIFeedbackType>(42), Effect::Selection},
    };
    for (const Case& c : cases) {
        const int kind = static_cast<int>(c.type);
        EXPECT_EQ(HapticFeedback::EffectFor(c.type, "ios"), c.ios) << kind;
        EXPECT_EQ(HapticFeedback::EffectFor(c.type, "android"), Effect::Vibration) << kind;
        EXPECT_EQ(HapticFeedback::EffectFor(c.type, "web"), Effect::None) << kind;
    }
    for (const char* platform : {"ios", "android", "web", "desktop"})
        EXPECT_EQ(HapticFeedback::EffectFor(UIFeedbackType::None, platform), Effect::None) << platform;
}

// The default vibrator reaches the device through the engine: one short rumble a feedback.
TEST_F(HapticFeedbackTest, TheDefaultVibratorRumblesThroughTheEngine) {
    // Keeps the duration of each rumble, but the strengths of the last one only.
    struct Recorder : engine::Haptics {
        std::vector<int> rumbles;  // milliseconds of each
        float low = 0, high = 0;
        void Rumble(float l, float h, int ms) override {
            low = l;
            high = h;
            rumbles.push_back(ms);
        }
    };
    auto owned = std::make_unique<Recorder>();
    // Taken before the move, since owned is empty afterwards. The engine owns the recorder from
    // then on, so this pointer is good only while it stays installed.
    Recorder* recorder = owned.get();
    std::unique_ptr<engine::Haptics> before = engine::Haptics::Install(std::move(owned));
    // An empty function brings back the default vibrator in place of the fixture's recording one,
    // which is kept to be put back below.
    HapticFeedback::Vibrator mine = HapticFeedback::SetVibrator({});
    GameDataBase::PlayerData().vibrateEnabled(true);
    HapticFeedback::Generate(UIFeedbackType::Success);
    HapticFeedback::Generate(UIFeedbackType::Selection);
    // Two different kinds give the same 120 ms rumble, because the desktop maps both to the
    // standard vibration.
    EXPECT_EQ(recorder->rumbles, (std::vector<int>{120, 120}));
    EXPECT_EQ(recorder->low, 0.5f);
    EXPECT_EQ(recorder->high, 0.5f);
    GameDataBase::PlayerData().vibrateEnabled(false);
    HapticFeedback::Generate(UIFeedbackType::Success);
    // Still the two from before: with the setting off, the third feedback never reached the
    // device.
    EXPECT_EQ(recorder->rumbles.size(), 2u);
    HapticFeedback::SetVibrator(mine);
    // The recorder leaves the engine here, so its pointer must not be read past this line.
    engine::Haptics::Install(std::move(before));
}

}  // namespace
}  // namespace HyperCasual
