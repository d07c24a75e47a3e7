/*
 * Keeps the spring settings of a weld and builds the Box2D weld joint from them, again after each
 * accepted change.
 */
#include "engine/physics/FixedJoint2D.h"

#include <cmath>

#include "engine/core/Log.h"

namespace engine {

void FixedJoint2D::SetFrequency(float hertz) {
    if (!(hertz >= 0) || !std::isfinite(hertz)) {
        Log::Error("FixedJoint2D.frequency must be finite and >= 0");
        return;
    }
    frequency_ = hertz;
    MarkDirty();
}

void FixedJoint2D::SetDampingRatio(float ratio) {
    if (!(ratio >= 0) || !std::isfinite(ratio)) {
        Log::Error("FixedJoint2D.dampingRatio must be finite and >= 0");
        return;
    }
    dampingRatio_ = ratio;
    MarkDirty();
}

b2Joint* FixedJoint2D::CreateJoint(b2World& world, const Frame& f) {
    b2WeldJointDef def;
    f.Fill(def);
    // Comes from the frame, so a rebuild restores the angle first measured.
    def.referenceAngle = f.referenceAngle;
    // At frequency 0 stiffness stays 0, which Box2D treats as rigid, and the damping ratio has no
    // effect.
    if (frequency_ > 0)
        b2AngularStiffness(def.stiffness, def.damping, frequency_, dampingRatio_, f.bodyA, f.bodyB);
    return world.CreateJoint(&def);
}

}  // namespace engine
