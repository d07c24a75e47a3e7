/*
 * Runs a Box2D revolute joint from settings kept in degrees. The setters store a value and pass it
 * straight to the live joint, if there is one, instead of marking it dirty, so a change does not
 * rebuild the joint. CreateJoint reads the same fields whenever the world makes the joint later.
 */
#include "engine/physics/HingeJoint2D.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace engine {

void HingeJoint2D::SetUseMotor(bool on) {
    useMotor_ = on;
    if (auto* j = static_cast<b2RevoluteJoint*>(joint())) j->EnableMotor(on);
}

void HingeJoint2D::SetMotorSpeed(float degreesPerSecond) {
    if (!std::isfinite(degreesPerSecond)) {
        Log::Error("HingeJoint2D.motorSpeed must be finite");
        return;
    }
    motorSpeed_ = degreesPerSecond;
    // Box2D works in radians: 180 degrees per second is passed on as about 3.14.
    if (auto* j = static_cast<b2RevoluteJoint*>(joint())) j->SetMotorSpeed(degreesPerSecond * Mathf::Deg2Rad);
}

void HingeJoint2D::SetMaxMotorTorque(float torque) {
    if (!(torque >= 0) || !std::isfinite(torque)) {
        Log::Error("HingeJoint2D.maxMotorTorque must be finite and >= 0");
        return;
    }
    maxMotorTorque_ = torque;
    if (auto* j = static_cast<b2RevoluteJoint*>(joint())) j->SetMaxMotorTorque(torque);
}

void HingeJoint2D::SetUseLimits(bool on) {
    useLimits_ = on;
    if (auto* j = static_cast<b2RevoluteJoint*>(joint())) j->EnableLimit(on);
}

void HingeJoint2D::SetLimits(float lowerDegrees, float upperDegrees) {
    if (!std::isfinite(lowerDegrees) || !std::isfinite(upperDegrees)) {
        Log::Error("HingeJoint2D limits must be finite");
        return;
    }
    // Box2D asserts that lower does not exceed upper, so swapped ends are put in order: (90, -30)
    // is stored as -30 and 90.
    lowerAngle_ = std::min(lowerDegrees, upperDegrees);
    upperAngle_ = std::max(lowerDegrees, upperDegrees);
    if (auto* j = static_cast<b2RevoluteJoint*>(joint()))
        j->SetLimits(lowerAngle_ * Mathf::Deg2Rad, upperAngle_ * Mathf::Deg2Rad);
}

float HingeJoint2D::jointAngle() const {
    auto* j = static_cast<const b2RevoluteJoint*>(joint());
    return j ? j->GetJointAngle() * Mathf::Rad2Deg : 0.0f;
}

b2Joint* HingeJoint2D::CreateJoint(b2World& world, const Frame& f) {
    b2RevoluteJointDef def;
    f.Fill(def);
    // Angle 0 is the pose measured at configuration, so limits keep their meaning across rebuilds.
    def.referenceAngle = f.referenceAngle;
    def.enableMotor = useMotor_;
    def.motorSpeed = motorSpeed_ * Mathf::Deg2Rad;
    def.maxMotorTorque = maxMotorTorque_;
    def.enableLimit = useLimits_;
    def.lowerAngle = lowerAngle_ * Mathf::Deg2Rad;
    def.upperAngle = upperAngle_ * Mathf::Deg2Rad;
    return world.CreateJoint(&def);
}

}  // namespace engine
