#pragma once
#include <box2d/box2d.h>

#include <cstdint>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"
#include "engine/physics/CollisionFilter.h"
#include "engine/physics/ContactTracker.h"

namespace engine {

class Collider2D;
class Component;
class Joint2D;
class PointEffector2D;
class Rigidbody2D;

// The Box2D world of one App, stepped in each fixed step: queued world changes, code moves of
// transforms (teleports), MovePosition velocities and effector forces go in before the step; poses are
// written back, contacts captured and callbacks dispatched after it. While the step and its callbacks
// run, every change to the world's structure (bodies, fixtures, joints, types) waits until they are done.
class PhysicsWorld : public EngineSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    // The current App's world, created on first use; null when no App exists.
    static PhysicsWorld* Get();

    void FixedStep(float dt) override;
    int order() const override { return -100; }

    Vector2 gravity() const;
    void SetGravity(Vector2 g);
    int velocityIterations() const { return velocityIterations_; }
    int positionIterations() const { return positionIterations_; }
    void SetIterations(int velocity, int position);
    bool queriesHitTriggers() const { return queriesHitTriggers_; }
    void SetQueriesHitTriggers(bool on) { queriesHitTriggers_ = on; }

    b2World& b2world() { return world_; }
    const ContactTracker& contacts() const { return contacts_; }
    uint64_t stepCount() const { return steps_; }
    // Work done registering and forgetting components and closing up their lists: proportional to
    // the components that came and went.
    uint64_t bookkeepingOperations() const { return operations_; }
    // True while a step or its callbacks run.
    bool inStep() const { return inStep_; }
    // Brings the world up to date with the scene: queued changes, then transforms moved by code.
    // Queries call it; inside a step it does nothing.
    void Sync();

    void IgnoreCollision(Collider2D* a, Collider2D* b, bool ignore);
    bool GetIgnoreCollision(const Collider2D* a, const Collider2D* b) const;
    void IgnoreLayerCollision(int a, int b, bool ignore);
    bool GetIgnoreLayerCollision(int a, int b) const;

    // Bookkeeping called by the components. Register / Unregister follow OnEnable / OnDisable;
    // Forget runs from destructors and releases the component's Box2D objects at once.
    void Register(Rigidbody2D* rb);
    void Unregister(Rigidbody2D* rb);
    void MarkDirty(Rigidbody2D* rb);
    void Forget(Rigidbody2D* rb);
    void Register(Collider2D* c);
    void Unregister(Collider2D* c);
    void MarkDirty(Collider2D* c);
    void Forget(Collider2D* c);
    void Register(Joint2D* j);
    void Unregister(Joint2D* j);
    void MarkDirty(Joint2D* j);
    void Forget(Joint2D* j);
    void Register(PointEffector2D* e);
    void Unregister(PointEffector2D* e);
    // Moves the body to its Transform's pose now (a teleport that pushes nothing); inside a step the
    // next step's sync does it.
    void Teleport(Rigidbody2D* rb);
    void ApplyMass(Rigidbody2D* rb);

    // A component whose object (or an ancestor) was given to Destroy counts as gone for physics.
    static bool IsBeingDestroyed(const Component* c);

private:
    class DestructionListener : public b2DestructionListener {
    public:
        void SayGoodbye(b2Joint* joint) override;
        void SayGoodbye(b2Fixture* fixture) override;
    };

    bool CanModify() const;
    void Enqueue(Rigidbody2D* rb);
    void Enqueue(Collider2D* c);
    void Enqueue(Joint2D* j);
    void Flush();
    void SyncTransforms();
    void ScanDestroyed();
    void ReconcileBody(Rigidbody2D* rb);
    void CreateBody(Rigidbody2D* rb);
    void DestroyBody(Rigidbody2D* rb);
    void ReconcileCollider(Collider2D* c);
    void AttachFixtures(Collider2D* c, Rigidbody2D* carrier);
    void DetachFixtures(Collider2D* c);
    void ReconcileJoint(Joint2D* j);
    void DestroyJointsOn(b2Body* body);
    void Refilter(Collider2D* c);
    void TeleportNow(Rigidbody2D* rb);
    b2Body* groundBody();
    Rigidbody2D* FindCarrier(const Collider2D* c) const;
    void PrepareMoves(float dt);
    void ApplyEffectors();
    void FinishStep();
    void WriteBack();
    void MarkMassDirty(Rigidbody2D* rb);
    // Forgotten components leave holes (null) in the lists, so a teardown of n bodies costs O(n);
    // the lists are closed up before anything walks them.
    void CompactLists();
    // Box2D keeps proxies created or moved since the last step in a buffer that every proxy
    // destruction searches; after a bulk build (thousands of fixtures before a step) that makes n
    // destructions cost n^2. Past kBulkMoves buffered moves the buffer is settled (the pairs it
    // holds found now rather than at the next step) before anything is destroyed. Levels as they
    // ship stay far below it, so their contacts come in Box2D's own order.
    static constexpr size_t kBulkMoves = 1024;
    void SettleMoves();
    size_t movesSinceStep_ = 0;
    bool settling_ = false;
    size_t holes_ = 0;
    std::vector<Rigidbody2D*> massDirty_;
    uint64_t operations_ = 0;

    CollisionFilter filter_;
    DestructionListener listener_;
    b2World world_;
    ContactTracker contacts_;
    b2Body* ground_ = nullptr;
    int velocityIterations_ = 8;
    int positionIterations_ = 3;
    bool queriesHitTriggers_ = false;
    bool inStep_ = false;
    bool flushing_ = false;
    uint64_t steps_ = 0;

    // Every component that registered and is not destroyed yet, in first-registration order (the
    // order bodies are created in); the registered_ flag tells which are in the world.
    std::vector<Rigidbody2D*> bodies_;
    std::vector<Collider2D*> colliders_;
    std::vector<Joint2D*> joints_;
    std::vector<PointEffector2D*> effectors_;
    std::vector<Rigidbody2D*> dirtyBodies_;
    std::vector<Collider2D*> dirtyColliders_;
    std::vector<Joint2D*> dirtyJoints_;
    std::vector<Rigidbody2D*> moved_;
    std::vector<b2Fixture*> found_;
    std::vector<Rigidbody2D*> affected_;
};

}  // namespace engine
