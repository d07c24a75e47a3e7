/*
 * Turns the player's movement into animator parameters and a rotation of the character. Calls such
 * as Land and Jump set flags and the wanted angle; Update then passes on direction, landing
 * distance, forces and tilt and turns currentRotation towards wantedRotation. The animator's own
 * "Land" flag is shared between them: it decides in Update whether the landing forces follow the
 * body or run on with time.
 */
#include "game/Game/AnimationController.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Animator.h"
#include "game/Game/FX/SquashStretch.h"

namespace Sparkwell::Game {
using namespace engine;

namespace {
constexpr float kNoGroundAhead = 5;
}

void AnimationController::SetColor(Color color) {
    if (stickManMaterial) stickManMaterial->color = color;
    for (auto& m : accessoryMaterials) m->color.a = color.a;
}

Color AnimationController::GetColor() const {
    return stickManMaterial ? stickManMaterial->color : Color::white();
}

float AnimationController::AngleInBodyFrame(Vector2 worldDirection) const {
    Vector2 d = rb2d ? rb2d->transform()->InverseTransformDirection(worldDirection) : worldDirection;
    // Taking off 90 makes up the zero angle: on an unturned body (0,1) gives 0 and (1,0) gives
    // -90.
    return std::atan2(d.y, d.x) * Mathf::Rad2Deg - 90;
}

void AnimationController::ApplyRotation() {
    if (transform()->localRotation() != currentRotation) transform()->SetLocalRotation(currentRotation);
}

void AnimationController::Land(Vector3 normal) {
    if (anim) anim->SetBool("Land", true);
    if (squash) squash->Land({normal.x, normal.y});
    // Setting both angles leaves Update nothing to turn. Jump sets just the wanted one, so the
    // character swings back, 90 degrees in 0.25 s at the default speed.
    currentRotation = wantedRotation = AngleInBodyFrame({normal.x, normal.y});
    ApplyRotation();
}

void AnimationController::Jump(bool) {
    if (anim) anim->SetBool("Land", false);
    if (squash) squash->Jump();
    wantedRotation = AngleInBodyFrame(Vector2::up());
    if (anim) anim->SetBool("Standing on wall", false);
}

void AnimationController::DoubleJump() {
    // Jump clears the landing flags and aims upright before the trigger fires.
    Jump(false);
    if (anim) anim->SetTrigger("DoubleJump");
}

void AnimationController::LandWall() {
    if (anim) anim->SetBool("Standing on wall", true);
    SetColor(Color::white());
}

void AnimationController::PrepareLanding(float distance) {
    if (anim) anim->SetFloat("Brace", distance);
}

void AnimationController::PlayerDirection(float dir) {
    if (anim) anim->SetFloat("PlayerDir", dir);
}

void AnimationController::OnEnable() {
    // The animator forgets a landing while the character is hidden (death, entrance), so it comes
    // back upright rather than still turned to the last surface.
    if (!rb2d) return;
    currentRotation = wantedRotation = AngleInBodyFrame(Vector2::up());
    ApplyRotation();
}

void AnimationController::Start() { transform()->SetLocalScale({1, 1, 1}); }

void AnimationController::Update() {
    const float dt = Time::deltaTime();
    const Vector2 v = rb2d ? rb2d->velocity() : Vector2{};
    const Vector2 n = v.normalized();
    const bool landed = anim && anim->GetBool("Land");

    // Measured from straight down: falling gives 0, moving right 90, moving left -90.
    PlayerDirection(std::atan2(n.x, -n.y) * Mathf::Rad2Deg);

    float ahead = kNoGroundAhead;
    // A body at rest has no direction to look in.
    if (n != Vector2{}) {
        Vector2 from = transform()->position();
        // At speed 20 and the default rayDist the ray is 2 units long. On a miss `ahead` stays at
        // 5, while `dist` keeps the distance of the last hit.
        if (RaycastHit2D hit = Physics2D::Raycast(from, n, v.magnitude() * rayDist, landingRayMask)) {
            dist = Vector2::Distance(from, hit.point);
            ahead = dist;
        }
    }
    PrepareLanding(ahead);

    if (landed) {
        // The forces run on from the last airborne values: landing with v.y at -14 and a sideways
        // speed of 6 brings both to 0 after 0.2 s.
        landForce += dt * 70;
        landForceSide += dt * -30;
    } else {
        // The art faces left: mirror it to face its motion.
        Vector3 facing = v.x >= 0 ? Vector3(-1, 1, 1) : Vector3(1, 1, 1);
        if (transform()->localScale() != facing) transform()->SetLocalScale(facing);
        landForce = v.y;
        landForceSide = std::fabs(v.x);
    }

    if (anim) {
        anim->SetFloat("Blend", v.y - 2);
        anim->SetFloat("LandForce", landForce);
        anim->SetFloat("LandForceSide", landForceSide);
        Vector2 up = transform()->up();
        // 0 when upright, 90 when lying on either side, 180 when upside down.
        anim->SetFloat("Rotation", std::fabs(std::atan2(up.y, up.x) * Mathf::Rad2Deg - 90));
    }

    currentRotation = Mathf::MoveTowardsAngle(currentRotation, wantedRotation, rotateSpeed * dt);
    ApplyRotation();
}

}  // namespace Sparkwell::Game
