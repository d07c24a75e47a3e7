/*
 * Sends a two-motor rumble through SDL to one device that stays open between calls. The first call
 * tries to start the controller subsystem, and its outcome holds for the calls after it. Each
 * later step depends on the one before: drop an unplugged device, look for a replacement, then
 * rumble whatever is open.
 */
#include "game/HyperCasual/ControllerRumble.h"

#include <SDL.h>

#include <algorithm>

namespace HyperCasual {
namespace {

struct Devices {
    bool tried = false;
    bool available = false;
    SDL_GameController* controller = nullptr;
    SDL_Joystick* joystick = nullptr;
};

Devices& State() {
    static Devices d;
    return d;
}

// Drops devices that were unplugged and opens the first one present.
void Refresh(Devices& d) {
    if (d.controller && !SDL_GameControllerGetAttached(d.controller)) {
        SDL_GameControllerClose(d.controller);
        d.controller = nullptr;
    }
    if (d.joystick && !SDL_JoystickGetAttached(d.joystick)) {
        SDL_JoystickClose(d.joystick);
        d.joystick = nullptr;
    }
    // A device that is still attached is kept, so a controller plugged in later does not replace
    // an open joystick.
    if (d.controller || d.joystick) return;
    const int count = SDL_NumJoysticks();
    for (int i = 0; i < count && !d.controller; ++i)
        if (SDL_IsGameController(i)) d.controller = SDL_GameControllerOpen(i);
    // Plain joysticks are opened only when no controller could be.
    for (int i = 0; i < count && !d.controller && !d.joystick; ++i) d.joystick = SDL_JoystickOpen(i);
}

Uint16 Motor(float strength) {
    if (!(strength > 0.0f)) return 0;  // also NaN
    // Scales to the 16-bit range SDL takes: 0.5 gives 32767, and 1 or more gives 65535.
    return static_cast<Uint16>(std::min(strength, 1.0f) * 0xFFFF);
}

}  // namespace

void ControllerRumble::Rumble(float lowFrequency, float highFrequency, int milliseconds) {
    Devices& d = State();
    if (!d.tried) {
        // Set before the result is known, so a failed start is not tried again.
        d.tried = true;
        d.available = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    }
    if (!d.available || milliseconds <= 0) return;
    Refresh(d);
    // A device without motors answers with an error; there is nothing to tell the player.
    if (d.controller)
        SDL_GameControllerRumble(d.controller, Motor(lowFrequency), Motor(highFrequency),
                                 static_cast<Uint32>(milliseconds));
    else if (d.joystick)
        SDL_JoystickRumble(d.joystick, Motor(lowFrequency), Motor(highFrequency),
                           static_cast<Uint32>(milliseconds));
}

}  // namespace HyperCasual
