/*
 * Checks and stores the settings of a point effector and ties it to the physics world while it is
 * enabled. A refused value is logged and leaves the old one in place. No force is computed here:
 * PhysicsWorld, a friend, can read the fields directly.
 */
#include "engine/physics/PointEffector2D.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {
// NaN is refused as well, because NaN >= 0 is false; zero passes.
bool NonNegative(float v, const char* what) {
    if (v >= 0 && std::isfinite(v)) return true;
    Log::Error(std::string("PointEffector2D.") + what + " must be finite and >= 0");
    return false;
}
}  // namespace

PointEffector2D::~PointEffector2D() {
    if (world_) world_->Unregister(this);
}

void PointEffector2D::OnEnable() {
    if (PhysicsWorld* w = PhysicsWorld::Get()) w->Register(this);
}

void PointEffector2D::OnDisable() {
    if (world_) world_->Unregister(this);
}

void PointEffector2D::SetForceMagnitude(float f) {
    if (!std::isfinite(f)) {
        Log::Error("PointEffector2D.forceMagnitude must be finite");
        return;
    }
    forceMagnitude_ = f;
}

void PointEffector2D::SetDistanceScale(float s) {
    if (NonNegative(s, "distanceScale")) distanceScale_ = s;
}
void PointEffector2D::SetDrag(float d) {
    if (NonNegative(d, "drag")) drag_ = d;
}
void PointEffector2D::SetAngularDrag(float d) {
    if (NonNegative(d, "angularDrag")) angularDrag_ = d;
}

}  // namespace engine
