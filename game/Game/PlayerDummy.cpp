/*
 * Forwards spike contacts and pick-ups of the dummy body to the player, which owns all the
 * resulting state.
 */
#include "game/Game/PlayerDummy.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "game/Game/PlayerController.h"
#include "game/Game/WinConditionChecker.h"

namespace Sparkwell::Game {

void PlayerDummy::OnCollisionEnter2D(const engine::Collision2D& c) {
    if (!player || !c.collider) return;
    // Once the game is over, further spike contacts are ignored, so GameOver is not called again.
    if (!WinConditionChecker::GameOver() && player->CheckCollisionForSpikes(c.collider))
        player->GameOver("Spikes");
}

void PlayerDummy::OnTriggerEnter2D(engine::Collider2D* other) {
    if (player) player->TouchCollectible(other);
}

}  // namespace Sparkwell::Game
