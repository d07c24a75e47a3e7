/*
 * Turns a feedback kind into an effect and passes it to a replaceable function. Generate drops the
 * request when there is no kind or the player has vibration off, lets EffectFor choose by
 * platform, and then calls the current vibrator. The default vibrator ignores which effect it
 * receives, so the finer kinds matter only to a function installed through SetVibrator.
 */
#include "game/HyperCasual/HapticFeedback.h"

#include <utility>

#include "engine/platform/Device.h"
#include "engine/platform/Haptics.h"
#include "game/Data/GameDataBase.h"

namespace HyperCasual {
namespace {

using Sparkwell::Data::UIFeedbackType;
using Effect = HapticFeedback::Effect;

// Devices with a haptic engine give each kind its own feel; anything unlisted is a selection tick.
struct HapticEngineEntry {
    UIFeedbackType type;
    Effect effect;
};
// Consulted for "ios" only; a kind without a row here becomes Selection.
constexpr HapticEngineEntry kHapticEngineEffects[] = {
    {UIFeedbackType::ImpactLight, Effect::LightImpact},
    {UIFeedbackType::ImpactMedium, Effect::MediumImpact},
    {UIFeedbackType::ImpactHeavy, Effect::HeavyImpact},
    {UIFeedbackType::Success, Effect::SuccessNotification},
    {UIFeedbackType::Warning, Effect::WarningNotification},
    {UIFeedbackType::Error, Effect::ErrorNotification},
};

// A controller has no notion of kinds: one short, medium-strength rumble stands for the vibration.
constexpr float kRumbleStrength = 0.5f;
constexpr int kRumbleMilliseconds = 120;

void RumbleController(Effect) {
    engine::Haptics::Current().Rumble(kRumbleStrength, kRumbleStrength, kRumbleMilliseconds);
}

// A function-local static is built on first use, so it is ready whichever of Generate and
// SetVibrator runs first. It is returned by reference so that SetVibrator can replace it.
HapticFeedback::Vibrator& CurrentVibrator() {
    static HapticFeedback::Vibrator vibrator = RumbleController;
    return vibrator;
}

}  // namespace

HapticFeedback::Effect HapticFeedback::EffectFor(UIFeedbackType type, const std::string& platform) {
    if (type == UIFeedbackType::None || platform == "web") return Effect::None;
    // Success and Error both end as the same Vibration here.
    if (platform != "ios") return Effect::Vibration;
    for (const HapticEngineEntry& e : kHapticEngineEffects)
        if (e.type == type) return e.effect;
    return Effect::Selection;
}

void HapticFeedback::Generate(UIFeedbackType type) {
    if (type == UIFeedbackType::None) return;
    if (!Sparkwell::Data::GameDataBase::PlayerData().vibrateEnabled()) return;
    const Effect effect = EffectFor(type, engine::Device::platform());
    if (effect != Effect::None) CurrentVibrator()(effect);
}

HapticFeedback::Vibrator HapticFeedback::SetVibrator(Vibrator vibrator) {
    Vibrator previous = std::move(CurrentVibrator());
    // Storing the default in place of an empty function means Generate can call the vibrator
    // without checking it.
    CurrentVibrator() = vibrator ? std::move(vibrator) : Vibrator(RumbleController);
    return previous;
}

}  // namespace HyperCasual
