/*
 * Play restarts the particles and enables the component; Update waits until they stop, then
 * disables it and calls the return action.
 */
#include "game/Game/FX/ParticleFXBasic.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"

namespace Sparkwell::Game {
using namespace engine;

void ParticleFXBasic::Play() {
    ps = GetComponent<ParticleSystem>();
    if (ps) {
        // Removes particles left from an earlier use.
        ps->Clear();
        ps->Play();
    }
    SetEnabled(true);
}

void ParticleFXBasic::Update() {
    if (ps && ps->isPlaying()) return;
    // Disabled before the callback, so a Play from inside it is not undone.
    SetEnabled(false);
    if (returnAction) returnAction(this);
}

}  // namespace Sparkwell::Game
