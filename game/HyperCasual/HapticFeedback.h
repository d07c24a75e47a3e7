#pragma once
#include <functional>
#include <string>

#include "game/Data/UIFeedbackType.h"

namespace HyperCasual {

// Turns a feedback kind into a device vibration, when the player has vibration switched on.
class HapticFeedback {
public:
    // What the device is asked to do.
    enum class Effect {
        None,
        Vibration,  // the one standard vibration of devices without a haptic engine
        LightImpact,
        MediumImpact,
        HeavyImpact,
        SuccessNotification,
        WarningNotification,
        ErrorNotification,
        Selection,
    };
    using Vibrator = std::function<void(Effect)>;

    static void Generate(Sparkwell::Data::UIFeedbackType type);

    // The effect for a kind on a platform ("android", "ios", "web"; the desktop counts as android).
    static Effect EffectFor(Sparkwell::Data::UIFeedbackType type, const std::string& platform);
    // Where effects go; an empty function restores the default, a short rumble through the
    // engine's haptics (engine/platform/Haptics.h: a connected game controller). Returns the
    // previous one.
    static Vibrator SetVibrator(Vibrator vibrator);
};

}  // namespace HyperCasual
