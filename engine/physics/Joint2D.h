#pragma once
#include <box2d/box2d.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class PhysicsWorld;
class Rigidbody2D;

// Base of the joints. A joint sits on an object with a Rigidbody2D and ties that body to
// `connectedBody`, or to a fixed point of the world when no connected body was given. A joint whose
// connected body is gone (destroyed, inactive) is out of the world until the body comes back.
class Joint2D : public Behaviour {
public:
    ~Joint2D() override;

    Rigidbody2D* attachedRigidbody() const;
    Rigidbody2D* connectedBody() const { return connectedBody_.get(); }
    void SetConnectedBody(Rigidbody2D* body);
    // Whether the two jointed bodies still collide with each other.
    bool enableCollision() const { return enableCollision_; }
    void SetEnableCollision(bool on);
    // In the own object's local space.
    Vector2 anchor() const { return anchor_; }
    void SetAnchor(Vector2 a);
    // In the connected body's local space (world space without a connected body). With
    // autoConfigureConnectedAnchor it is computed when the joint is first made, so that it starts
    // satisfied; the joint keeps that relation when its bodies leave the world and come back.
    Vector2 connectedAnchor() const { return connectedAnchor_; }
    void SetConnectedAnchor(Vector2 a);
    bool autoConfigureConnectedAnchor() const { return autoConfigure_; }
    void SetAutoConfigureConnectedAnchor(bool on);
    // True while the Box2D joint exists.
    bool isConnected() const { return joint_ != nullptr; }

protected:
    // What a subclass needs to make its Box2D joint; anchors are given in both bodies' frames.
    struct Frame {
        b2Body* bodyA;
        b2Body* bodyB;
        b2Vec2 localAnchorA, localAnchorB;
        b2Vec2 worldAnchorA, worldAnchorB;
        float referenceAngle;  // radians, angle of B minus angle of A
        bool collideConnected;
        bool configure;  // first build since the bodies or anchors were set: measure lengths now
        // The bodies, anchors and collision flag that every Box2D joint definition takes.
        template <class Def>
        void Fill(Def& def) const {
            def.bodyA = bodyA;
            def.bodyB = bodyB;
            def.localAnchorA = localAnchorA;
            def.localAnchorB = localAnchorB;
            def.collideConnected = collideConnected;
        }
    };
    virtual b2Joint* CreateJoint(b2World& world, const Frame& frame) = 0;
    void OnEnable() override;
    void OnDisable() override;
    // Subclasses call this when a setting changes; the joint is rebuilt.
    void MarkDirty();
    b2Joint* joint() const { return joint_; }

private:
    friend class PhysicsWorld;
    Ref<Rigidbody2D> connectedBody_;
    bool wantsConnectedBody_ = false;
    bool enableCollision_ = false;
    Vector2 anchor_, connectedAnchor_;
    bool autoConfigure_ = true;
    bool configured_ = false;
    float referenceAngle_ = 0;

    // Owned by PhysicsWorld.
    PhysicsWorld* world_ = nullptr;
    bool registered_ = false;
    bool queued_ = false;
    size_t worldIndex_ = 0;
    bool warned_ = false;
    b2Joint* joint_ = nullptr;
};

}  // namespace engine
