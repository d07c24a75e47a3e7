#pragma once
#include "engine/physics/Joint2D.h"

namespace engine {

// Keeps the anchors at `distance` (a rod), or at most that far with maxDistanceOnly (a rope). The
// connected anchor is not auto-configured by default: it is the connected body's centre until set.
class DistanceJoint2D : public Joint2D {
public:
    DistanceJoint2D();
    // With autoConfigureDistance (the default) the distance is the anchors' distance when the joint is made.
    float distance() const { return distance_; }
    void SetDistance(float d);
    bool autoConfigureDistance() const { return autoDistance_; }
    void SetAutoConfigureDistance(bool on);
    bool maxDistanceOnly() const { return maxDistanceOnly_; }
    void SetMaxDistanceOnly(bool on);

protected:
    b2Joint* CreateJoint(b2World& world, const Frame& frame) override;

private:
    float distance_ = 1;
    bool autoDistance_ = true;
    bool maxDistanceOnly_ = false;
};

}  // namespace engine
