/*
 * Checks and stores the rod or rope settings and builds a Box2D distance joint from them; an
 * accepted change marks the joint dirty, so it takes effect through a rebuild.
 */
#include "engine/physics/DistanceJoint2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

DistanceJoint2D::DistanceJoint2D() {
    // Measured between the two bodies: the connected end defaults to the connected body's centre.
    SetAutoConfigureConnectedAnchor(false);
}

void DistanceJoint2D::SetDistance(float d) {
    // The negated comparison also refuses NaN.
    if (!(d >= 0) || !std::isfinite(d)) {
        Log::Error("DistanceJoint2D.distance must be finite and >= 0");
        return;
    }
    distance_ = d;
    autoDistance_ = false;
    MarkDirty();
}

void DistanceJoint2D::SetAutoConfigureDistance(bool on) {
    autoDistance_ = on;
    // Setting the same anchor clears the base's configured flag; otherwise the rebuild would keep
    // the old distance.
    if (on) SetAnchor(anchor());  // measure again
    MarkDirty();
}

void DistanceJoint2D::SetMaxDistanceOnly(bool on) {
    maxDistanceOnly_ = on;
    MarkDirty();
}

b2Joint* DistanceJoint2D::CreateJoint(b2World& world, const Frame& f) {
    if (autoDistance_ && f.configure) distance_ = (f.worldAnchorB - f.worldAnchorA).Length();
    float length = std::max(distance_, b2_linearSlop);
    b2DistanceJointDef def;
    f.Fill(def);
    def.length = length;
    // With distance 3, a rod gets 3 as both limits, while a rope may shrink to the slop.
    def.minLength = maxDistanceOnly_ ? b2_linearSlop : length;
    def.maxLength = length;
    return world.CreateJoint(&def);
}

}  // namespace engine
