#pragma once
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class GameObject;
class Transform;

// One point of a contact, as the receiving collider sees it.
struct ContactPoint2D {
    Vector2 point;         // world space
    Vector2 normal;        // unit, from the other collider towards the receiver
    float separation = 0;  // negative while the shapes overlap
    float normalImpulse = 0;
    float tangentImpulse = 0;
};

// What OnCollisionEnter2D / Stay / Exit receive. `collider` and `rigidbody` are the other side's,
// `otherCollider` and `otherRigidbody` the receiver's own. In an exit, a side whose object no longer
// exists reads null and `contacts` is empty.
struct Collision2D {
    Collider2D* collider = nullptr;
    Collider2D* otherCollider = nullptr;
    Rigidbody2D* rigidbody = nullptr;
    Rigidbody2D* otherRigidbody = nullptr;
    std::vector<ContactPoint2D> contacts;
    int contactCount = 0;
    // Velocity of the other body relative to the receiver's, both taken before the step.
    Vector2 relativeVelocity;

    GameObject* gameObject() const;  // the other collider's object (null when it is gone)
    Transform* transform() const;
    const ContactPoint2D& GetContact(int i) const { return contacts.at(static_cast<size_t>(i)); }
};

}  // namespace engine
