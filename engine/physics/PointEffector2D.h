#pragma once
#include "engine/core/Behaviour.h"

namespace engine {

class PhysicsWorld;

enum class EffectorForceMode2D { Constant, InverseLinear, InverseSquared };

// Pushes dynamic bodies inside the usedByEffector colliders of its object away from the collider's
// centre (positive forceMagnitude) or pulls them towards it (negative), every step. drag and
// angularDrag damp those bodies as Box2D's damping does (v <- v / (1 + dt * drag)) while inside.
class PointEffector2D : public Behaviour {
public:
    ~PointEffector2D() override;

    float forceMagnitude() const { return forceMagnitude_; }
    void SetForceMagnitude(float f);
    EffectorForceMode2D forceMode() const { return forceMode_; }
    void SetForceMode(EffectorForceMode2D mode) { forceMode_ = mode; }
    // Multiplies the distance used by the inverse force modes.
    float distanceScale() const { return distanceScale_; }
    void SetDistanceScale(float s);
    float drag() const { return drag_; }
    void SetDrag(float d);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float d);
    // Layers of the colliders it acts on.
    int colliderMask() const { return colliderMask_; }
    void SetColliderMask(int mask) { colliderMask_ = mask; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    float forceMagnitude_ = 0;
    EffectorForceMode2D forceMode_ = EffectorForceMode2D::Constant;
    float distanceScale_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0;
    int colliderMask_ = ~0;
    PhysicsWorld* world_ = nullptr;  // set while registered
};

}  // namespace engine
