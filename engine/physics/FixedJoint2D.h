#pragma once
#include "engine/physics/Joint2D.h"

namespace engine {

// Holds the connected body at the pose it had relative to this one when the joint was made. Rigid
// with frequency 0 (the default); a positive frequency makes the angular hold a spring.
class FixedJoint2D : public Joint2D {
public:
    float frequency() const { return frequency_; }
    void SetFrequency(float hertz);
    float dampingRatio() const { return dampingRatio_; }
    void SetDampingRatio(float ratio);

protected:
    b2Joint* CreateJoint(b2World& world, const Frame& frame) override;

private:
    float frequency_ = 0;
    float dampingRatio_ = 0.7f;
};

}  // namespace engine
