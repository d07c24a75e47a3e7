#pragma once
#include <box2d/box2d.h>

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/physics/CallbackReceivers.h"

namespace engine {

class Collider2D;
class Joint2D;
class PhysicsWorld;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };
// Only a setting: rendering may smooth between steps, the simulation ignores it.
enum class RigidbodyInterpolation2D { None, Interpolate, Extrapolate };

// A Box2D body that follows its object. Code that moves the Transform (or an ancestor) teleports the
// body before the next step; after each step a body the simulation moved writes its pose back to the
// Transform. Angles are in degrees. The body lives while the component is enabled on an active object.
class Rigidbody2D : public Behaviour {
public:
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return type_; }
    void SetBodyType(RigidbodyType2D type);
    bool isKinematic() const { return type_ == RigidbodyType2D::Kinematic; }
    void SetIsKinematic(bool on) { SetBodyType(on ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic); }
    // false takes the body out of the simulation: it does not move, touches nothing, queries miss it.
    bool simulated() const { return simulated_; }
    void SetSimulated(bool on);
    // Kinematic bodies with this flag also report contacts with kinematic and static colliders.
    bool useFullKinematicContacts() const { return fullKinematicContacts_; }
    void SetUseFullKinematicContacts(bool on) { fullKinematicContacts_ = on; }
    RigidbodyInterpolation2D interpolation() const { return interpolation_; }
    void SetInterpolation(RigidbodyInterpolation2D mode) { interpolation_ = mode; }

    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    float mass() const { return mass_; }
    void SetMass(float mass);
    // Linear damping (Box2D's v <- v / (1 + dt * drag)) and its angular counterpart.
    float drag() const { return drag_; }
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    bool freezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool on);

    Vector2 velocity() const;
    void SetVelocity(Vector2 v);
    float angularVelocity() const;  // degrees per second
    void SetAngularVelocity(float degreesPerSecond);

    Vector2 position() const;
    void SetPosition(Vector2 p);  // teleport
    float rotation() const;
    void SetRotation(float degrees);
    Vector2 worldCenterOfMass() const;
    // Moved there by the next step through a velocity (dt-scaled), then the velocity is restored: a
    // kinematic body pushes dynamic bodies on its way and nothing stops it.
    void MovePosition(Vector2 p);
    void MoveRotation(float degrees);

    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddForceAtPosition(Vector2 force, Vector2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    bool IsAwake() const;
    bool IsSleeping() const { return !IsAwake(); }
    void WakeUp();
    void Sleep();

    // Joints on this body's object (the ones that connect this body to their connectedBody).
    std::vector<Joint2D*> GetJoints() const;
    // Colliders whose fixtures this body carries.
    std::vector<Collider2D*> GetAttachedColliders() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class ContactTracker;
    void ApplyProperties();
    bool live() const;  // the body exists and the world may be changed now

    RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
    bool simulated_ = true;
    bool fullKinematicContacts_ = false;
    RigidbodyInterpolation2D interpolation_ = RigidbodyInterpolation2D::None;
    float gravityScale_ = 1.0f;
    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool freezeRotation_ = false;
    Vector2 velocity_;           // kept while there is no body
    float angularVelocity_ = 0;  // degrees per second, likewise

    bool hasMovePosition_ = false, hasMoveRotation_ = false;
    Vector2 movePosition_;
    float moveRotation_ = 0;
    Vector2 forceAccumulator_;  // forces of this step, re-applied if a type change clears Box2D's
    float torqueAccumulator_ = 0;

    // Owned by PhysicsWorld.
    PhysicsWorld* world_ = nullptr;
    b2Body* body_ = nullptr;
    bool registered_ = false;
    bool queued_ = false;
    bool massDirty_ = false;
    size_t worldIndex_ = 0;  // in the world's body list
    uint64_t syncedVersion_ = 0;
    b2Vec2 preStepPosition_{0, 0};
    float preStepAngle_ = 0;
    Vector2 preStepVelocity_;
    b2Vec2 savedVelocity_{0, 0};  // around a MovePosition
    float savedAngularVelocity_ = 0;
    float extraDrag_ = 0, extraAngularDrag_ = 0;  // from effectors, for one step
    CallbackReceivers receivers_;
};

}  // namespace engine
