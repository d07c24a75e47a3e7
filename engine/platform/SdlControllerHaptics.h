#pragma once
#include <cstdint>

#include "engine/platform/Haptics.h"

struct _SDL_GameController;
struct _SDL_Joystick;

namespace engine {

// Rumbles the first connected game controller (else the first joystick that can rumble). The
// controller subsystem starts on the first rumble; when it cannot, or no device is plugged in,
// rumbles do nothing. A device unplugged meanwhile is dropped and the next one found.
class SdlControllerHaptics : public Haptics {
public:
    SdlControllerHaptics() = default;
    ~SdlControllerHaptics() override;
    SdlControllerHaptics(const SdlControllerHaptics&) = delete;
    SdlControllerHaptics& operator=(const SdlControllerHaptics&) = delete;

    void Rumble(float lowFrequency, float highFrequency, int milliseconds) override;

    // A motor strength as SDL takes it: 0..1 onto 0..0xFFFF, clamped, NaN as 0.
    static uint16_t MotorLevel(float strength);

private:
    void Refresh();
    bool tried_ = false;
    bool available_ = false;
    _SDL_GameController* controller_ = nullptr;
    _SDL_Joystick* joystick_ = nullptr;
};

}  // namespace engine
