/*
 * Keeps the settings the 2D colliders share and passes changes on to PhysicsWorld. Enabling
 * registers the collider and disabling unregisters it; in between, a changed offset, density or
 * trigger flag marks the shape dirty. Point tests read the fixtures in the world, while bounds
 * works from the transform and needs none.
 */
#include "engine/physics/Collider2D.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Box2DConvert.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

using physics_detail::ToB2;

Collider2D::~Collider2D() {
    if (world_) world_->Forget(this);
}

void Collider2D::OnEnable() {
    if (PhysicsWorld* w = PhysicsWorld::Get()) w->Register(this);
}

void Collider2D::OnDisable() {
    if (world_) world_->Unregister(this);
}

void Collider2D::MarkShapeDirty() {
    if (world_ && registered_) world_->MarkDirty(this);
}

void Collider2D::SetIsTrigger(bool on) {
    if (isTrigger_ == on) return;
    isTrigger_ = on;
    MarkShapeDirty();
}

void Collider2D::SetOffset(Vector2 offset) {
    if (offset_ == offset) return;
    offset_ = offset;
    MarkShapeDirty();
}

void Collider2D::SetDensity(float density) {
    // Infinity passes the first test and needs the second. A rejected value leaves the old density
    // in place.
    if (!(density >= 0) || !std::isfinite(density)) {
        Log::Error("Collider2D.density must be a finite value >= 0 (got " + std::to_string(density) + ")");
        return;
    }
    if (density_ == density) return;
    density_ = density;
    MarkShapeDirty();
}

void Collider2D::SetSharedMaterial(const PhysicsMaterial2D& material) {
    material_ = material;
    // Fixtures take these values directly, so no rebuild is queued. Box2D mixes them when a
    // contact is created, so existing contacts keep their old mix.
    for (b2Fixture* f : fixtures_) {
        f->SetFriction(material.friction);
        f->SetRestitution(material.bounciness);
    }
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    // A disabled rigidbody does not end the search; the walk goes on to the parent.
    for (Transform* t = transform(); t; t = t->parent())
        if (Rigidbody2D* rb = t->gameObject()->GetComponent<Rigidbody2D>(); rb && rb->isActiveAndEnabled())
            return rb;
    return nullptr;
}

Rect Collider2D::bounds() const { return ComputeBounds(transform()->localToWorldMatrix()); }

bool Collider2D::OverlapPoint(Vector2 worldPoint) const {
    for (b2Fixture* f : fixtures_)
        if (f->TestPoint(ToB2(worldPoint))) return true;
    return false;
}

bool Collider2D::IsTouching(const Collider2D* other) const {
    return world_ && other && world_->contacts().IsTouching(this, other);
}

}  // namespace engine
