/*
 * Keeps the settings and motion of a rigid body and passes them on to its Box2D body while one
 * exists. Setters check the value, store it in a field and then update body_, so the setting
 * survives a time without a body. Velocity getters prefer the live body and fall back to the
 * field, while position and rotation choose between body and Transform by comparing versions.
 * Changes of type or simulated state go through PhysicsWorld as a dirty mark, and forces are also
 * summed here beside Box2D's own totals.
 */
#include "engine/physics/Rigidbody2D.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Box2DConvert.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

using physics_detail::FromB2;
using physics_detail::IsFinite;
using physics_detail::ToB2;

namespace {
bool CheckFinite(float v, const char* what) {
    if (std::isfinite(v)) return true;
    Log::Error(std::string("Rigidbody2D.") + what + " must be finite");
    return false;
}
bool CheckFinite(Vector2 v, const char* what) {
    if (IsFinite(v)) return true;
    Log::Error(std::string("Rigidbody2D.") + what + " must be finite");
    return false;
}
bool CheckNonNegative(float v, const char* what) {
    if (v >= 0 && std::isfinite(v)) return true;
    Log::Error(std::string("Rigidbody2D.") + what + " must be finite and >= 0 (got " + std::to_string(v) +
               ")");
    return false;
}
}  // namespace

Rigidbody2D::~Rigidbody2D() {
    // Destruction calls Forget, whereas disabling calls Unregister; world_ is null if no world
    // holds this body.
    if (world_) world_->Forget(this);
}

void Rigidbody2D::OnEnable() {
    if (PhysicsWorld* w = PhysicsWorld::Get()) w->Register(this);
}

void Rigidbody2D::OnDisable() {
    if (world_) world_->Unregister(this);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    if (type_ == type) return;
    type_ = type;
    if (world_ && registered_) world_->MarkDirty(this);
}

void Rigidbody2D::SetSimulated(bool on) {
    if (simulated_ == on) return;
    simulated_ = on;
    if (world_ && registered_) world_->MarkDirty(this);
}

void Rigidbody2D::SetGravityScale(float scale) {
    if (!CheckFinite(scale, "gravityScale")) return;
    gravityScale_ = scale;
    if (body_) body_->SetGravityScale(scale);
}

void Rigidbody2D::SetMass(float mass) {
    // Written as !(mass > 0) so that NaN is refused too. AddForce divides by mass_ and relies on
    // it being above zero.
    if (!(mass > 0) || !std::isfinite(mass)) {
        Log::Error("Rigidbody2D.mass must be finite and > 0 (got " + std::to_string(mass) + ")");
        return;
    }
    mass_ = mass;
    if (body_) world_->ApplyMass(this);
}

void Rigidbody2D::SetDrag(float drag) {
    if (!CheckNonNegative(drag, "drag")) return;
    drag_ = drag;
    // The effectors' share for this step is kept in the sum: drag 0.5 with extraDrag_ 2 sets a
    // damping of 2.5. Passing drag_ alone would cancel their damping.
    if (body_) body_->SetLinearDamping(drag_ + extraDrag_);
}

void Rigidbody2D::SetAngularDrag(float drag) {
    if (!CheckNonNegative(drag, "angularDrag")) return;
    angularDrag_ = drag;
    if (body_) body_->SetAngularDamping(angularDrag_ + extraAngularDrag_);
}

void Rigidbody2D::SetFreezeRotation(bool on) {
    if (freezeRotation_ == on) return;
    freezeRotation_ = on;
    if (body_) {
        body_->SetFixedRotation(on);  // resets Box2D's mass data
        // Must follow SetFixedRotation, which recomputes the mass from the fixtures' densities and
        // so discards the one set through SetMass.
        world_->ApplyMass(this);
    }
}

Vector2 Rigidbody2D::velocity() const { return body_ ? FromB2(body_->GetLinearVelocity()) : velocity_; }

void Rigidbody2D::SetVelocity(Vector2 v) {
    if (!CheckFinite(v, "velocity")) return;
    velocity_ = v;
    if (body_) body_->SetLinearVelocity(ToB2(v));
}

float Rigidbody2D::angularVelocity() const {
    // Box2D works in radians, this class in degrees; the conversion happens at each crossing.
    return body_ ? body_->GetAngularVelocity() * Mathf::Rad2Deg : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (!CheckFinite(degreesPerSecond, "angularVelocity")) return;
    angularVelocity_ = degreesPerSecond;
    if (body_) body_->SetAngularVelocity(degreesPerSecond * Mathf::Deg2Rad);
}

Vector2 Rigidbody2D::position() const {
    // Until a code move reaches the body, the Transform is the truth.
    if (body_ && transform()->version() == syncedVersion_) return FromB2(body_->GetPosition());
    return transform()->position();
}

void Rigidbody2D::SetPosition(Vector2 p) {
    if (!CheckFinite(p, "position")) return;
    // The Transform's z is carried over, since the body knows only x and y. The Transform is
    // written before Teleport, so the world finds the new pose there.
    transform()->SetPosition({p.x, p.y, transform()->position().z});
    if (world_) world_->Teleport(this);
}

float Rigidbody2D::rotation() const {
    if (body_ && transform()->version() == syncedVersion_) return body_->GetAngle() * Mathf::Rad2Deg;
    return transform()->rotation();
}

void Rigidbody2D::SetRotation(float degrees) {
    if (!CheckFinite(degrees, "rotation")) return;
    transform()->SetRotation(degrees);
    if (world_) world_->Teleport(this);
}

Vector2 Rigidbody2D::worldCenterOfMass() const {
    return body_ ? FromB2(body_->GetWorldCenter()) : Vector2(transform()->position());
}

void Rigidbody2D::MovePosition(Vector2 p) {
    if (!CheckFinite(p, "MovePosition")) return;
    // Only the target is recorded. A second call before it is consumed replaces the first, so the
    // moves do not add up.
    hasMovePosition_ = true;
    movePosition_ = p;
}

void Rigidbody2D::MoveRotation(float degrees) {
    if (!CheckFinite(degrees, "MoveRotation")) return;
    hasMoveRotation_ = true;
    moveRotation_ = degrees;
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    if (!CheckFinite(force, "AddForce")) return;
    // With a body, Box2D itself ignores impulses on bodies that are not dynamic. Without one the
    // impulse goes straight into the stored velocity: (6, 0) on a mass of 2 adds (3, 0).
    if (mode == ForceMode2D::Impulse) {
        if (body_)
            body_->ApplyLinearImpulseToCenter(ToB2(force), true);
        else if (type_ == RigidbodyType2D::Dynamic)
            velocity_ += force / mass_;
        return;
    }
    if (type_ != RigidbodyType2D::Dynamic) return;
    // Summed even without a body, so a force given early is not lost from the accumulator.
    forceAccumulator_ += force;
    if (body_) body_->ApplyForceToCenter(ToB2(force), true);
}

void Rigidbody2D::AddForceAtPosition(Vector2 force, Vector2 worldPoint, ForceMode2D mode) {
    if (!CheckFinite(force, "AddForceAtPosition") || !CheckFinite(worldPoint, "AddForceAtPosition")) return;
    if (!body_) {
        // Without a body there is no centre of mass to measure from, so the push acts as a central
        // one and its turning effect is dropped.
        AddForce(force, mode);
        return;
    }
    if (mode == ForceMode2D::Impulse) {
        body_->ApplyLinearImpulse(ToB2(force), ToB2(worldPoint), true);
        return;
    }
    if (type_ != RigidbodyType2D::Dynamic) return;
    forceAccumulator_ += force;
    // Mirrors the torque that ApplyForce adds inside Box2D, so both accumulators match the body's
    // totals. A force (0, 3) applied at (2, 0) from the centre adds 2 * 3 = 6.
    torqueAccumulator_ += Vector2::Cross(worldPoint - FromB2(body_->GetWorldCenter()), force);
    body_->ApplyForce(ToB2(force), ToB2(worldPoint), true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    // Unlike AddForce, a torque given without a body is dropped, impulses included.
    if (!CheckFinite(torque, "AddTorque") || !body_) return;
    if (mode == ForceMode2D::Impulse) {
        body_->ApplyAngularImpulse(torque, true);
        return;
    }
    if (type_ != RigidbodyType2D::Dynamic) return;
    torqueAccumulator_ += torque;
    body_->ApplyTorque(torque, true);
}

// False without a body, so IsSleeping() is true then.
bool Rigidbody2D::IsAwake() const { return body_ && body_->IsAwake(); }

void Rigidbody2D::WakeUp() {
    if (body_) body_->SetAwake(true);
}

void Rigidbody2D::Sleep() {
    if (body_) body_->SetAwake(false);
}

std::vector<Joint2D*> Rigidbody2D::GetJoints() const { return gameObject()->GetComponents<Joint2D>(); }

std::vector<Collider2D*> Rigidbody2D::GetAttachedColliders() const {
    std::vector<Collider2D*> out;
    if (!body_) return out;
    for (b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext()) {
        auto* c = reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
        // A collider can own several fixtures, and it is listed once. Fixtures added as A1, A2, B1
        // are walked as B1, A2, A1, giving B, A, which the reversal below turns into A, B.
        if (c && std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
    }
    // Box2D lists fixtures newest first.
    std::reverse(out.begin(), out.end());
    return out;
}

}  // namespace engine
