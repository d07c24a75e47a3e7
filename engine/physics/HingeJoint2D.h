#pragma once
#include "engine/physics/Joint2D.h"

namespace engine {

// A pin: the bodies turn freely about the anchor, optionally within limits and driven by a motor.
class HingeJoint2D : public Joint2D {
public:
    bool useMotor() const { return useMotor_; }
    void SetUseMotor(bool on);
    float motorSpeed() const { return motorSpeed_; }  // degrees per second
    void SetMotorSpeed(float degreesPerSecond);
    float maxMotorTorque() const { return maxMotorTorque_; }
    void SetMaxMotorTorque(float torque);
    bool useLimits() const { return useLimits_; }
    void SetUseLimits(bool on);
    float lowerAngle() const { return lowerAngle_; }  // degrees, relative to the angle at creation
    float upperAngle() const { return upperAngle_; }
    void SetLimits(float lowerDegrees, float upperDegrees);
    // Current angle of the connected body relative to this one since creation, in degrees.
    float jointAngle() const;

protected:
    b2Joint* CreateJoint(b2World& world, const Frame& frame) override;

private:
    bool useMotor_ = false;
    float motorSpeed_ = 0;
    float maxMotorTorque_ = 10000;
    bool useLimits_ = false;
    float lowerAngle_ = 0, upperAngle_ = 359;
};

}  // namespace engine
