/*
 * Gives a spike strip's collider and sprite the same size and switches the sprite off, skipping
 * whichever component the object lacks.
 */
#include "game/Game/SpikeController.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"

namespace Sparkwell::Game {

void SpikeController::Setup(engine::Vector2 size) {
    if (!col) col = GetComponent<engine::BoxCollider2D>();
    if (!sr) sr = GetComponent<engine::SpriteRenderer>();
    if (col) col->SetSize(size);
    if (sr) {
        sr->size = size;
        sr->SetEnabled(false);
    }
}

}  // namespace Sparkwell::Game
