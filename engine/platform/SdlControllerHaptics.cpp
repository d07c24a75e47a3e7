#include "engine/platform/SdlControllerHaptics.h"

#include <SDL.h>

#include <algorithm>

namespace engine {

SdlControllerHaptics::~SdlControllerHaptics() {
    // After SDL_Quit the devices are closed already and the handles dangle.
    if (!available_ || SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) return;
    if (controller_) SDL_GameControllerClose(controller_);
    if (joystick_) SDL_JoystickClose(joystick_);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

uint16_t SdlControllerHaptics::MotorLevel(float strength) {
    if (!(strength > 0.0f)) return 0;  // also NaN
    return static_cast<uint16_t>(std::min(strength, 1.0f) * 0xFFFF);
}

// Drops devices that were unplugged and opens the first one present.
void SdlControllerHaptics::Refresh() {
    if (controller_ && !SDL_GameControllerGetAttached(controller_)) {
        SDL_GameControllerClose(controller_);
        controller_ = nullptr;
    }
    if (joystick_ && !SDL_JoystickGetAttached(joystick_)) {
        SDL_JoystickClose(joystick_);
        joystick_ = nullptr;
    }
    if (controller_ || joystick_) return;
    const int count = SDL_NumJoysticks();
    for (int i = 0; i < count && !controller_; ++i)
        if (SDL_IsGameController(i)) controller_ = SDL_GameControllerOpen(i);
    for (int i = 0; i < count && !controller_ && !joystick_; ++i) joystick_ = SDL_JoystickOpen(i);
}

void SdlControllerHaptics::Rumble(float lowFrequency, float highFrequency, int milliseconds) {
    if (!tried_) {
        tried_ = true;
        available_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    }
    if (!available_ || milliseconds <= 0) return;
    Refresh();
    // A device without motors answers with an error; there is nothing to tell the player.
    if (controller_)
        SDL_GameControllerRumble(controller_, MotorLevel(lowFrequency), MotorLevel(highFrequency),
                                 static_cast<Uint32>(milliseconds));
    else if (joystick_)
        SDL_JoystickRumble(joystick_, MotorLevel(lowFrequency), MotorLevel(highFrequency),
                           static_cast<Uint32>(milliseconds));
}

}  // namespace engine
