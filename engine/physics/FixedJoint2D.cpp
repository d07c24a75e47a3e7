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
    def.bodyA = f.bodyA;
    def.bodyB = f.bodyB;
    def.localAnchorA = f.localAnchorA;
    def.localAnchorB = f.localAnchorB;
    def.referenceAngle = f.referenceAngle;
    def.collideConnected = f.collideConnected;
    if (frequency_ > 0)
        b2AngularStiffness(def.stiffness, def.damping, frequency_, dampingRatio_, f.bodyA, f.bodyB);
    return world.CreateJoint(&def);
}

}  // namespace engine
