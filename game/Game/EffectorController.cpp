/*
 * Applies one set of field values to the physics parts and the visuals together, so that what is
 * drawn matches the force. The sign of the power picks which of the two particle systems is
 * active.
 */
#include "game/Game/EffectorController.h"

#include "engine/core/GameObject.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PointEffector2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"

namespace Sparkwell::Game {
using namespace engine;

void EffectorController::Setup(float radius, float power, Color color, float damper) {
    if (effector) {
        effector->SetForceMagnitude(power);
        effector->SetDrag(damper);
    }
    if (col) col->SetRadius(radius);
    // The disc shows the field's reach.
    if (sr) {
        // The size is a diameter: radius 3 gives a 6 by 6 disc. The disc keeps its own alpha when
        // recoloured.
        sr->size = {2 * radius, 2 * radius};
        sr->color = color.WithAlpha(sr->color.a);
    }
    // Zero power counts as deflecting.
    const bool attract = power < 0;
    gameObject()->name = attract ? "Attractor" : "Deflector";
    if (attractParticles) {
        attractParticles->gameObject()->SetActive(attract);
        attractParticles->main.startSize = radius;
        attractParticles->main.startColor = color;
        attractParticles->shape.radius = radius;
    }
    if (deflectParticles) {
        deflectParticles->gameObject()->SetActive(!attract);
        deflectParticles->main.startSize = radius;
        deflectParticles->main.startColor = color;
    }
}

}  // namespace Sparkwell::Game
