#pragma once
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Material.h"

namespace engine {
class Animator;
class Rigidbody2D;
}  // namespace engine

namespace Sparkwell::Game {

class SquashStretch;

// Drives the character's animator from the player's body (direction, bracing for a landing, landing
// force, tilt), turns the character to stand on what it lands on and keeps its material coloured.
// Lives on the character, a child of the player.
class AnimationController : public engine::Behaviour {
public:
    engine::LayerMask landingRayMask;
    float radius = 0.5f;  // not read
    // Look-ahead of the landing ray, in seconds of travel at the current speed.
    float rayDist = 0.1f;
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::Rigidbody2D> rb2d;
    float rotateSpeed = 360;  // degrees per second
    std::shared_ptr<engine::Material> stickManMaterial;
    // A skin's accessories keep their own colours and follow only the figure's alpha.
    std::vector<std::shared_ptr<engine::Material>> accessoryMaterials;
    int evenCounter = 0;  // not read
    float landForce = 0, landForceSide = 0;
    float landForceUnder = 0;  // not read
    float currentRotation = 0, wantedRotation = 0;
    float dist = 0;
    // The picture-only squash above the figure (none: no squash).
    engine::Ref<SquashStretch> squash;

    void SetColor(engine::Color color);
    engine::Color GetColor() const;

    // `normal` is the surface's, in world space: the character snaps to stand on it.
    void Land(engine::Vector3 normal);
    void Jump(bool doubleJump);
    void DoubleJump();
    void LandWall();
    void PrepareLanding(float distance);
    void PlayerDirection(float dir);

    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    // The local rotation that makes the character's up follow `worldDirection`.
    float AngleInBodyFrame(engine::Vector2 worldDirection) const;
    void ApplyRotation();
};

}  // namespace Sparkwell::Game
