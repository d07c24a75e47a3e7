#pragma once
#include <box2d/box2d.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/physics/CallbackReceivers.h"
#include "engine/physics/PhysicsMaterial2D.h"

namespace engine {

class PhysicsWorld;
class Rigidbody2D;

// One convex shape of a collider in its body's frame, ready for b2Body::CreateFixture.
struct ColliderShape {
    b2Shape::Type type = b2Shape::e_polygon;
    b2PolygonShape polygon;
    b2CircleShape circle;
    const b2Shape* shape() const {
        return type == b2Shape::e_circle ? static_cast<const b2Shape*>(&circle) : &polygon;
    }
};

// Base of the 2D colliders. A collider belongs to the nearest active Rigidbody2D on its object or an
// ancestor; without one it is static. Its shapes follow the object's world scale. While it is disabled
// or its object inactive it is out of the world: no contacts, invisible to queries.
class Collider2D : public Behaviour {
public:
    ~Collider2D() override;

    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool on);
    // A trigger read by a PointEffector2D on the same object.
    bool usedByEffector() const { return usedByEffector_; }
    void SetUsedByEffector(bool on) { usedByEffector_ = on; }
    Vector2 offset() const { return offset_; }
    void SetOffset(Vector2 offset);
    // Weighs this collider's share of its body's centre of mass and inertia (the mass is the body's).
    float density() const { return density_; }
    void SetDensity(float density);
    const PhysicsMaterial2D& sharedMaterial() const { return material_; }
    void SetSharedMaterial(const PhysicsMaterial2D& material);

    // The nearest active, enabled Rigidbody2D on this object or above it; null for a static collider.
    Rigidbody2D* attachedRigidbody() const;
    // World bounding box of the collider's shape (also while it is out of the world).
    Rect bounds() const;
    // Exact for the collider's outline; false while the collider is out of the world.
    virtual bool OverlapPoint(Vector2 worldPoint) const;
    // True while this collider and `other` touch (as of the last physics step).
    bool IsTouching(const Collider2D* other) const;
    // Number of Box2D fixtures the collider has in the world (0 while out of it or degenerate).
    int shapeCount() const { return static_cast<int>(fixtures_.size()); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    // Subclasses call this when their geometry changes.
    void MarkShapeDirty();

    // Appends the shapes mapped into a body frame by `toBody` (collider-local, offset not yet applied).
    // Degenerate geometry appends nothing and describes itself in `problem`.
    virtual void BuildShapes(const Matrix2D& toBody, std::vector<ColliderShape>& out,
                             std::string& problem) const = 0;
    virtual Rect ComputeBounds(const Matrix2D& toWorld) const = 0;
    bool hasFixtures() const { return !fixtures_.empty(); }

private:
    friend class PhysicsWorld;
    friend class ContactTracker;

    bool isTrigger_ = false;
    bool usedByEffector_ = false;
    Vector2 offset_;
    float density_ = 1.0f;
    PhysicsMaterial2D material_;

    // Owned by PhysicsWorld.
    PhysicsWorld* world_ = nullptr;
    bool registered_ = false;
    bool queued_ = false;
    size_t worldIndex_ = 0;     // in the world's collider list: registration order
    b2Body* body_ = nullptr;    // the body holding the fixtures
    b2Body* holder_ = nullptr;  // own static body while no rigidbody carries the collider
    Rigidbody2D* rigidbody_ = nullptr;
    std::vector<b2Fixture*> fixtures_;
    uint64_t syncedVersion_ = 0;
    Matrix2D placement_;  // collider-local to body frame at the last build
    int layer_ = 0;
    bool warned_ = false;
    CallbackReceivers receivers_;
};

}  // namespace engine
