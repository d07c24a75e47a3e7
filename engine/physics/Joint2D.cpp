/*
 * Holds the settings common to the joints and reports changes to PhysicsWorld, which makes and
 * destroys the Box2D joint. Setters for bodies and anchors also clear configured_, so the next
 * build measures afresh; SetEnableCollision leaves it alone and keeps the measured pose.
 */
#include "engine/physics/Joint2D.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

Joint2D::~Joint2D() {
    // world_ survives OnDisable, so a disabled joint is still in the world's list until this call.
    if (world_) world_->Forget(this);
}

void Joint2D::OnEnable() {
    if (PhysicsWorld* w = PhysicsWorld::Get()) w->Register(this);
}

void Joint2D::OnDisable() {
    if (world_) world_->Unregister(this);
}

void Joint2D::MarkDirty() {
    if (world_ && registered_) world_->MarkDirty(this);
}

Rigidbody2D* Joint2D::attachedRigidbody() const { return GetComponent<Rigidbody2D>(); }

void Joint2D::SetConnectedBody(Rigidbody2D* body) {
    connectedBody_ = body;
    // Tells a joint whose body was lost, which waits, from one tied to the world.
    wantsConnectedBody_ = body != nullptr;
    configured_ = false;
    MarkDirty();
}

void Joint2D::SetEnableCollision(bool on) {
    enableCollision_ = on;
    MarkDirty();
}

void Joint2D::SetAnchor(Vector2 a) {
    if (!std::isfinite(a.x) || !std::isfinite(a.y)) {
        Log::Error("Joint2D.anchor must be finite");
        return;
    }
    anchor_ = a;
    configured_ = false;
    MarkDirty();
}

void Joint2D::SetConnectedAnchor(Vector2 a) {
    if (!std::isfinite(a.x) || !std::isfinite(a.y)) {
        Log::Error("Joint2D.connectedAnchor must be finite");
        return;
    }
    connectedAnchor_ = a;
    autoConfigure_ = false;
    configured_ = false;
    MarkDirty();
}

void Joint2D::SetAutoConfigureConnectedAnchor(bool on) {
    autoConfigure_ = on;
    configured_ = false;
    MarkDirty();
}

}  // namespace engine
