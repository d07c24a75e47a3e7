#pragma once
#include <memory>

namespace engine {

// Vibration of what the player holds. The desktop form rumbles a game controller
// (SdlControllerHaptics); NullHaptics is its twin for runs without devices and the browser's form.
//
// Threading: main thread only. Ownership: the installed instance is owned here; `Current()`
// returns a reference valid until the next `Install`.
class Haptics {
public:
    virtual ~Haptics() = default;
    // Motor strengths 0..1 (out of range is clamped, NaN counts as 0); `milliseconds` <= 0 does
    // nothing. Never fails: a missing device or one without motors is silently skipped.
    virtual void Rumble(float lowFrequency, float highFrequency, int milliseconds) = 0;

    // The installed haptics; the platform's default until something else is installed.
    static Haptics& Current();
    // Installs `haptics` (null restores the default) and returns the previous one (null while
    // nothing was installed and the default was never made).
    static std::unique_ptr<Haptics> Install(std::unique_ptr<Haptics> haptics);
    // The platform's own, made on first use: SdlControllerHaptics on the desktop (HapticsDesktop.cpp),
    // NullHaptics in the browser (web/HapticsWeb.cpp).
    static std::unique_ptr<Haptics> MakeDefault();
};

}  // namespace engine
