#pragma once

namespace HyperCasual {

// Rumbles the first connected game controller (or joystick that can rumble). Without one, or when
// the controller subsystem cannot start, it does nothing.
class ControllerRumble {
  public:
    // Motor strengths 0..1 (clamped).
    static void Rumble(float lowFrequency, float highFrequency, int milliseconds);
};

}  // namespace HyperCasual
