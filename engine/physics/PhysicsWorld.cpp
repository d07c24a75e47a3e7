/*
 * Keeps a Box2D world matched to the scene's bodies, colliders, joints and effectors. Components
 * register and mark themselves dirty; Flush reconciles the dirty lists, at once if CanModify
 * allows it and otherwise later. It handles bodies, then colliders, then joints, because the later
 * kinds attach to the earlier. FixedStep flushes, pushes moved transforms in, steps Box2D, writes
 * poses back and dispatches contacts, whose callbacks can only queue changes. Forget takes a dying
 * component out of the lists, leaving null holes until CompactLists runs.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/Box2DConvert.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PointEffector2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

using physics_detail::ColliderOf;
using physics_detail::FromB2;
using physics_detail::RigidbodyOf;
using physics_detail::ToB2;

namespace {

// Saves Get a system lookup per call. The pair is used only while the current App matches, and the
// world's destructor clears it, so a new App at the same address is not handed a dead world.
thread_local App* g_cachedApp = nullptr;
thread_local PhysicsWorld* g_cachedWorld = nullptr;

b2BodyType ToB2Type(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
        default:
            return b2_dynamicBody;
    }
}

// Makes Box2D look for new contacts at the start of the next step instead of at its end, so a pair
// whose contact was just rebuilt (type change, refilter) keeps touching without a one-step gap.
void KickContacts(b2Body* b) {
    if (b) b->SetTransform(b->GetPosition(), b->GetAngle());
}

Matrix2D LocalMatrix(const Transform* t) {
    Vector3 s = t->localScale();
    return Matrix2D::TRS(t->localPosition(), t->localRotation(), {s.x, s.y});
}

// Collider-local space to the frame of the body on `carrier` (the carrier's position and rotation, no
// scale). Built from local values only, so an unchanged hierarchy gives a bit-identical matrix.
Matrix2D PlacementIn(const Transform* t, const Transform* carrier) {
    Matrix2D m;
    // Goes from the collider upwards and puts each parent's matrix on the left. The carrier's own
    // scale comes last, because a Box2D body has position and rotation but no scale.
    for (const Transform* x = t; x && x != carrier; x = x->parent()) m = LocalMatrix(x) * m;
    Vector3 s = carrier->lossyScale();
    return physics_detail::ScaleMatrix(s.x, s.y) * m;
}

// A world point in the frame of the body that follows `t`.
b2Vec2 BodyLocal(const Transform* t, Vector2 world) {
    Vector2 p = t->position();
    float r = -t->rotation() * Mathf::Deg2Rad;
    Vector2 d = world - p;
    // Undoes the body's position and rotation: for a body at (2, 0) turned by 90 degrees, the
    // world point (2, 3) becomes (3, 0).
    float c = std::cos(r), s = std::sin(r);
    return {c * d.x - s * d.y, s * d.x + c * d.y};
}

// The Transform's world pose for Box2D, which asserts on non-finite values: false (with an error) when
// code left NaN or infinity in the hierarchy.
bool WorldPose(const Transform* t, b2Vec2& p, float& angle) {
    Vector3 w = t->position();
    p = {w.x, w.y};
    angle = t->rotation() * Mathf::Deg2Rad;
    if (p.IsValid() && b2IsValid(angle)) return true;
    Log::Error("Physics: '" + t->gameObject()->name +
               "' has a non-finite position or rotation; the physics world keeps its last pose");
    // CreateBody and AttachFixtures ignore the result and use this zero pose, so a new body starts
    // at the origin. TeleportNow returns instead and leaves the body where it was.
    p = {0, 0};
    angle = 0;
    return false;
}

int Depth(const Transform* t) {
    int d = 0;
    for (const Transform* x = t->parent(); x; x = x->parent()) ++d;
    return d;
}

const char* KindOf(const Collider2D* c);

// Clears the scene's physics flag and ours even if a callback throws.
struct StepScope {
    bool& flag;
    Scene* scene;
    StepScope(bool& f, Scene* s) : flag(f), scene(s) {
        flag = true;
        if (scene) scene->inPhysics = true;
    }
    ~StepScope() {
        flag = false;
        if (scene) scene->inPhysics = false;
    }
};

// Every collider on `t` and its descendants, destroyed or not.
void CollidersBelow(Transform* t, std::vector<Collider2D*>& out) {
    // Includes `t` itself and stops at no nested body; the callers sort out which colliders
    // matter.
    for (auto& comp : t->gameObject()->components())
        if (auto* c = dynamic_cast<Collider2D*>(comp.get())) out.push_back(c);
    for (Transform* child : t->children()) CollidersBelow(child, out);
}

}  // namespace

// ---- lifetime ----

PhysicsWorld::PhysicsWorld() : world_(b2Vec2(0.0f, -9.81f)) {
    // Box2D keeps these pointers without owning them, so both objects must live as long as world_
    // uses them.
    world_.SetContactFilter(&filter_);
    world_.SetDestructionListener(&listener_);
}

PhysicsWorld::~PhysicsWorld() {
    // Closes the holes first, so the loops below meet no null entries.
    CompactLists();
    // Components outliving the world (not expected: the App clears the scene first) must not call back.
    for (Rigidbody2D* rb : bodies_) {
        rb->world_ = nullptr;
        rb->body_ = nullptr;
        rb->registered_ = rb->queued_ = false;
    }
    for (Collider2D* c : colliders_) {
        c->world_ = nullptr;
        c->body_ = c->holder_ = nullptr;
        // The Box2D objects go with world_, so dropping the pointers is enough here.
        c->fixtures_.clear();
        c->registered_ = c->queued_ = false;
    }
    for (Joint2D* j : joints_) {
        j->world_ = nullptr;
        j->joint_ = nullptr;
        j->registered_ = j->queued_ = false;
    }
    for (PointEffector2D* e : effectors_) e->world_ = nullptr;
    if (g_cachedWorld == this) {
        g_cachedWorld = nullptr;
        g_cachedApp = nullptr;
    }
}

PhysicsWorld* PhysicsWorld::Get() {
    App* app = App::current();
    if (!app) return nullptr;
    if (app == g_cachedApp && g_cachedWorld) return g_cachedWorld;
    PhysicsWorld* w = app->GetSystem<PhysicsWorld>();
    // The world is made on first use, and its ownership passes to the App.
    if (!w) w = app->AddSystem(std::make_unique<PhysicsWorld>());
    g_cachedApp = app;
    g_cachedWorld = w;
    return w;
}

void PhysicsWorld::DestructionListener::SayGoodbye(b2Joint* joint) {
    // Box2D calls this for joints it destroys along with a body, not for an explicit DestroyJoint.
    // Clearing the pointer keeps the component from holding a freed joint.
    if (auto* j = reinterpret_cast<Joint2D*>(joint->GetUserData().pointer)) j->joint_ = nullptr;
}

void PhysicsWorld::DestructionListener::SayGoodbye(b2Fixture* fixture) {
    // The same for fixtures that go with their body; the collider drops just this one from its
    // list.
    if (Collider2D* c = ColliderOf(fixture)) std::erase(c->fixtures_, fixture);
}

// ---- settings ----

Vector2 PhysicsWorld::gravity() const { return FromB2(world_.GetGravity()); }

void PhysicsWorld::SetGravity(Vector2 g) {
    if (!physics_detail::IsFinite(g)) {
        Log::Error("Physics2D.gravity must be finite");
        return;
    }
    world_.SetGravity(ToB2(g));
    // Box2D does not move sleeping bodies, so without waking them they would stay at rest under
    // the new gravity.
    for (b2Body* b = world_.GetBodyList(); b; b = b->GetNext()) b->SetAwake(true);
}

void PhysicsWorld::SetIterations(int velocity, int position) {
    if (velocity < 1 || position < 1) {
        Log::Error("Physics2D iterations must be at least 1 (got " + std::to_string(velocity) + ", " +
                   std::to_string(position) + ")");
        return;
    }
    velocityIterations_ = velocity;
    positionIterations_ = position;
}

// ---- registration ----

bool PhysicsWorld::CanModify() const {
    // Box2D forbids structural changes while it steps. inStep_ also covers the contact callbacks,
    // so changes made there are queued for the flush that ends FixedStep; flushing_ keeps a flush
    // from starting inside another.
    if (inStep_ || flushing_) return false;
    Scene* scene = Scene::current();
    return !(scene && scene->inPhysics);
}

void PhysicsWorld::Enqueue(Rigidbody2D* rb) {
    // The flag keeps a component in its list once, so several setter calls before a flush cost one
    // reconcile.
    if (rb->queued_) return;
    rb->queued_ = true;
    dirtyBodies_.push_back(rb);
}
void PhysicsWorld::Enqueue(Collider2D* c) {
    if (c->queued_) return;
    c->queued_ = true;
    dirtyColliders_.push_back(c);
}
void PhysicsWorld::Enqueue(Joint2D* j) {
    if (j->queued_) return;
    j->queued_ = true;
    dirtyJoints_.push_back(j);
}

void PhysicsWorld::Register(Rigidbody2D* rb) {
    for (Rigidbody2D* other : rb->gameObject()->GetComponents<Rigidbody2D>()) {
        // The body registered first wins. The second returns before any of its state is changed,
        // so it has no Box2D body.
        if (other != rb && other->registered_) {
            Log::Error("A second Rigidbody2D on '" + rb->gameObject()->name +
                       "' is ignored: an object has one body");
            return;
        }
    }
    // A body that was disabled keeps its world and its list slot, so enabling it again must not
    // append it twice.
    if (rb->world_ != this) {
        rb->world_ = this;
        rb->worldIndex_ = bodies_.size();
        bodies_.push_back(rb);
        ++operations_;
    }
    rb->registered_ = true;
    MarkDirty(rb);
}

void PhysicsWorld::Unregister(Rigidbody2D* rb) {
    // The entry stays in the list; the reconcile destroys the Box2D body because registered_ is
    // now false.
    rb->registered_ = false;
    MarkDirty(rb);
}

void PhysicsWorld::MarkDirty(Rigidbody2D* rb) {
    Enqueue(rb);
    if (CanModify()) Flush();
}

void PhysicsWorld::Forget(Rigidbody2D* rb) {
    // Cleared before the destruction, so that work done on the way no longer picks this body as a
    // carrier.
    rb->registered_ = false;
    if (rb->body_) DestroyBody(rb);
    if (rb->world_ == this && rb->worldIndex_ < bodies_.size() && bodies_[rb->worldIndex_] == rb) {
        // The slot is nulled instead of erased, which keeps the worldIndex_ of the entries behind
        // it valid until CompactLists renumbers them.
        bodies_[rb->worldIndex_] = nullptr;
        ++holes_;
    }
    ++operations_;
    // These lists are short-lived (the current step's): usually empty here.
    if (rb->queued_) std::erase(dirtyBodies_, rb);
    // Not by its flag: destroying the body clears the flag but leaves the entry in the list.
    if (!massDirty_.empty()) std::erase(massDirty_, rb);
    // These are working lists of the step; an entry left in them would point to a freed component.
    if (!moved_.empty()) std::erase(moved_, rb);
    if (!affected_.empty()) std::erase(affected_, rb);
    rb->world_ = nullptr;
    if (CanModify()) Flush();  // its colliders may now be static
}

void PhysicsWorld::Register(Collider2D* c) {
    if (c->world_ != this) {
        c->world_ = this;
        c->worldIndex_ = colliders_.size();
        colliders_.push_back(c);
        ++operations_;
    }
    c->registered_ = true;
    MarkDirty(c);
}

void PhysicsWorld::Unregister(Collider2D* c) {
    c->registered_ = false;
    // Ignored pairs and contact records are dropped at once, even if the fixtures have to wait for
    // a later flush.
    filter_.Forget(c);
    contacts_.Reset(c);
    MarkDirty(c);
}

void PhysicsWorld::MarkDirty(Collider2D* c) {
    Enqueue(c);
    if (CanModify()) Flush();
}

void PhysicsWorld::Forget(Collider2D* c) {
    c->registered_ = false;
    // This marks the carrier for a new mass but does not compute it; the next Flush does.
    DetachFixtures(c);
    filter_.Forget(c);
    if (c->world_ == this && c->worldIndex_ < colliders_.size() && colliders_[c->worldIndex_] == c) {
        colliders_[c->worldIndex_] = nullptr;
        ++holes_;
    }
    ++operations_;
    if (c->queued_) std::erase(dirtyColliders_, c);
    c->world_ = nullptr;
}

void PhysicsWorld::Register(Joint2D* j) {
    if (j->world_ != this) {
        j->world_ = this;
        j->worldIndex_ = joints_.size();
        joints_.push_back(j);
        ++operations_;
    }
    j->registered_ = true;
    MarkDirty(j);
}

void PhysicsWorld::Unregister(Joint2D* j) {
    j->registered_ = false;
    MarkDirty(j);
}

void PhysicsWorld::MarkDirty(Joint2D* j) {
    Enqueue(j);
    if (CanModify()) Flush();
}

void PhysicsWorld::Forget(Joint2D* j) {
    if (j->joint_) {
        world_.DestroyJoint(j->joint_);
        // An explicit DestroyJoint does not reach the destruction listener, so the pointer is
        // cleared by hand.
        j->joint_ = nullptr;
    }
    if (j->world_ == this && j->worldIndex_ < joints_.size() && joints_[j->worldIndex_] == j) {
        joints_[j->worldIndex_] = nullptr;
        ++holes_;
    }
    ++operations_;
    if (j->queued_) std::erase(dirtyJoints_, j);
    j->world_ = nullptr;
}

void PhysicsWorld::Register(PointEffector2D* e) {
    e->world_ = this;
    // Effectors have no worldIndex_, so the list is searched to keep a repeated registration from
    // adding a second entry.
    if (std::find(effectors_.begin(), effectors_.end(), e) == effectors_.end()) effectors_.push_back(e);
}

void PhysicsWorld::Unregister(PointEffector2D* e) {
    std::erase(effectors_, e);
    e->world_ = nullptr;
}

bool PhysicsWorld::IsBeingDestroyed(const Component* c) {
    if (c->destroyRequested()) return true;
    // A requested destruction of an ancestor takes this object with it, so the whole parent chain
    // is asked.
    for (const Transform* t = c->gameObject()->transform(); t; t = t->parent())
        if (t->gameObject()->destroyRequested()) return true;
    return false;
}

// ---- reconciling components with Box2D ----

void PhysicsWorld::Flush() {
    if (!CanModify()) return;
    flushing_ = true;
    // Reconciling can queue more work: a new body queues the colliders below it and its joints,
    // and a destroyed one queues those it carried. The loop runs until the three lists are empty,
    // and the lists are moved out first because they may grow while being walked.
    while (!dirtyBodies_.empty() || !dirtyColliders_.empty() || !dirtyJoints_.empty()) {
        // Bodies first: colliders and joints attach to them.
        auto bodies = std::move(dirtyBodies_);
        dirtyBodies_.clear();
        for (Rigidbody2D* rb : bodies) {
            // Cleared before the reconcile, so that the component can be queued again from within
            // it.
            rb->queued_ = false;
            ReconcileBody(rb);
        }
        auto colliders = std::move(dirtyColliders_);
        dirtyColliders_.clear();
        for (Collider2D* c : colliders) {
            c->queued_ = false;
            ReconcileCollider(c);
        }
        // Joints wait until bodies and colliders have settled, so they are not built on a body
        // that is about to change.
        if (!dirtyBodies_.empty() || !dirtyColliders_.empty()) continue;
        auto joints = std::move(dirtyJoints_);
        dirtyJoints_.clear();
        for (Joint2D* j : joints) {
            j->queued_ = false;
            ReconcileJoint(j);
        }
    }
    auto dirtyMass = std::move(massDirty_);
    massDirty_.clear();
    // Mass is computed once per body after the fixtures are in place, however many colliders
    // changed. The flag is checked again because DestroyBody clears it but leaves the entry in the
    // list.
    for (Rigidbody2D* rb : dirtyMass)
        if (rb->massDirty_) ApplyMass(rb);
    flushing_ = false;
}

void PhysicsWorld::MarkMassDirty(Rigidbody2D* rb) {
    if (rb->massDirty_) return;
    rb->massDirty_ = true;
    massDirty_.push_back(rb);
}

void PhysicsWorld::SettleMoves() {
    // Box2D buffers created and moved proxies and searches that buffer for each proxy it destroys,
    // so removing many objects after many moves gets slow. From kBulkMoves on, the buffer is
    // emptied first. settling_ stops recursion, since the sync below can detach fixtures and come
    // back here.
    if (movesSinceStep_ < kBulkMoves || world_.IsLocked() || settling_) return;
    settling_ = true;
    // Bodies first go where code put them (as the next step would), or the pairs are found among
    // objects still piled up where they were made.
    SyncTransforms();
    // Finds the pairs and empties the buffer now. Box2D hands out its contact manager as const,
    // hence the cast.
    const_cast<b2ContactManager&>(world_.GetContactManager()).FindNewContacts();
    settling_ = false;
    movesSinceStep_ = 0;
    ++operations_;
}

void PhysicsWorld::CompactLists() {
    if (holes_ == 0) return;
    operations_ += bodies_.size() + colliders_.size() + joints_.size();
    std::erase(bodies_, nullptr);
    std::erase(colliders_, nullptr);
    std::erase(joints_, nullptr);
    // Indices shift when holes close, and Forget relies on them to find a component's slot.
    for (size_t i = 0; i < bodies_.size(); ++i) bodies_[i]->worldIndex_ = i;
    for (size_t i = 0; i < colliders_.size(); ++i) colliders_[i]->worldIndex_ = i;
    for (size_t i = 0; i < joints_.size(); ++i) joints_[i]->worldIndex_ = i;
    holes_ = 0;
}

void PhysicsWorld::ReconcileBody(Rigidbody2D* rb) {
    bool want = rb->registered_ && !IsBeingDestroyed(rb);
    if (!want) {
        if (rb->body_) DestroyBody(rb);
        return;
    }
    if (!rb->body_) {
        CreateBody(rb);
        return;
    }
    b2Body* b = rb->body_;
    bool changed = false;
    b2BodyType type = ToB2Type(rb->type_);
    if (b->GetType() != type) {
        // Read before SetType, which zeroes the velocities of a body that becomes static.
        b2Vec2 v = b->GetLinearVelocity();
        float w = b->GetAngularVelocity();
        b->SetType(type);  // clears forces and drops the body's contacts
        if (type != b2_staticBody) {
            b->SetLinearVelocity(v);
            b->SetAngularVelocity(w);
            // Forces added since the last step are kept in the accumulators and are put back here,
            // as SetType has cleared them.
            b->ApplyForceToCenter(ToB2(rb->forceAccumulator_), false);
            b->ApplyTorque(rb->torqueAccumulator_, false);
        }
        // SetType computes the mass from fixture densities again, so the component's own mass has
        // to be applied once more.
        MarkMassDirty(rb);
        changed = true;
    }
    if (b->IsEnabled() != rb->simulated_) {
        b->SetEnabled(rb->simulated_);
        changed = true;
    }
    if (changed) KickContacts(b);
}

void PhysicsWorld::CreateBody(Rigidbody2D* rb) {
    Transform* t = rb->transform();
    b2BodyDef def;
    WorldPose(t, def.position, def.angle);
    def.type = ToB2Type(rb->type_);
    def.linearVelocity = ToB2(rb->velocity_);
    def.angularVelocity = rb->angularVelocity_ * Mathf::Deg2Rad;
    def.linearDamping = rb->drag_;
    def.angularDamping = rb->angularDrag_;
    def.fixedRotation = rb->freezeRotation_;
    def.gravityScale = rb->gravityScale_;
    def.enabled = rb->simulated_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(rb);
    rb->body_ = world_.CreateBody(&def);
    rb->syncedVersion_ = t->version();
    MarkMassDirty(rb);
    if (rb->forceAccumulator_ != Vector2{}) rb->body_->ApplyForceToCenter(ToB2(rb->forceAccumulator_), true);
    // Colliders below may now belong to this body, and joints may now be made. The colliders are
    // found in the body's subtree, not the whole world, and queued in registration order.
    std::vector<Collider2D*> below;
    CollidersBelow(t, below);
    // Colliders under a nested body are queued too. FindCarrier then picks the nearest body, so
    // they stay with theirs.
    std::erase_if(below, [this](Collider2D* c) { return !c->registered_ || c->world_ != this; });
    operations_ += below.size();
    std::sort(below.begin(), below.end(), [](auto* a, auto* b) { return a->worldIndex_ < b->worldIndex_; });
    for (Collider2D* c : below) Enqueue(c);
    GameObject* own = rb->gameObject();
    // Joints count from either end, the object they sit on or the body they connect to. The null
    // check is needed because a flush can run before CompactLists has closed the holes.
    for (Joint2D* j : joints_)
        if (j && j->registered_ &&
            ((j->gameObject() == own && j->attachedRigidbody() == rb) || j->connectedBody_.get() == rb))
            Enqueue(j);
}

void PhysicsWorld::DestroyBody(Rigidbody2D* rb) {
    SettleMoves();
    b2Body* b = rb->body_;
    // Saved so that CreateBody can give the velocity back when the body is enabled again.
    rb->velocity_ = FromB2(b->GetLinearVelocity());
    rb->angularVelocity_ = b->GetAngularVelocity() * Mathf::Rad2Deg;
    // Taken down before the body so that they are queued and can be made again, instead of
    // vanishing with it.
    DestroyJointsOn(b);
    // Collected first, because DetachFixtures destroys fixtures and would break a walk over the
    // body's list. A collider with several fixtures is entered once.
    std::vector<Collider2D*> carried;
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
        if (Collider2D* c = ColliderOf(f); c && std::find(carried.begin(), carried.end(), c) == carried.end())
            carried.push_back(c);
    for (Collider2D* c : carried) {
        DetachFixtures(c);
        Enqueue(c);  // it moves to an ancestor's body or becomes static
    }
    world_.DestroyBody(b);
    rb->body_ = nullptr;
    rb->massDirty_ = false;
}

Rigidbody2D* PhysicsWorld::FindCarrier(const Collider2D* c) const {
    for (const Transform* t = c->transform(); t; t = t->parent()) {
        Rigidbody2D* rb = t->gameObject()->GetComponent<Rigidbody2D>();
        // The search starts at the collider's own object, so the nearest usable body wins. One
        // that is not simulated still counts, which keeps its colliders out of the world together
        // with it.
        if (rb && rb->registered_ && rb->body_ && rb->world_ == this) return rb;
    }
    return nullptr;
}

void PhysicsWorld::ReconcileCollider(Collider2D* c) {
    // A collider is rebuilt from nothing instead of patched, so a change of shape, material or
    // carrier takes the same path.
    DetachFixtures(c);
    if (!c->registered_ || IsBeingDestroyed(c)) return;
    AttachFixtures(c, FindCarrier(c));
}

void PhysicsWorld::AttachFixtures(Collider2D* c, Rigidbody2D* carrier) {
    Transform* t = c->transform();
    Matrix2D placement;
    b2Body* body;
    if (carrier) {
        placement = PlacementIn(t, carrier->transform());
        body = carrier->body_;
    } else {
        // Without a carrier the collider gets a static body of its own at its world pose. The
        // placement then holds just the scale, and a later move shifts that body without
        // rebuilding the shapes.
        Vector3 s = t->lossyScale();
        placement = physics_detail::ScaleMatrix(s.x, s.y);
        b2BodyDef def;
        def.type = b2_staticBody;
        WorldPose(t, def.position, def.angle);
        c->holder_ = world_.CreateBody(&def);
        body = c->holder_;
    }
    std::vector<ColliderShape> shapes;
    std::string problem;
    c->BuildShapes(placement, shapes, problem);
    if (!problem.empty()) {
        // Warns once per failure; the flag is reset when the shapes can be built again.
        if (!c->warned_)
            Log::Warning(std::string(KindOf(c)) + " on '" + c->gameObject()->name + "': " + problem +
                         "; it has no physics shape");
        c->warned_ = true;
    } else {
        c->warned_ = false;
    }
    for (const ColliderShape& s : shapes) {
        b2FixtureDef fd;
        fd.shape = s.shape();
        // Density 0 keeps triggers from adding to the mass and from shifting the body's centre.
        fd.density = c->isTrigger_ ? 0.0f : c->density_;
        fd.friction = c->material_.friction;
        fd.restitution = c->material_.bounciness;
        fd.isSensor = c->isTrigger_;
        fd.userData.pointer = reinterpret_cast<uintptr_t>(c);
        c->fixtures_.push_back(body->CreateFixture(&fd));
        ++movesSinceStep_;
    }
    // Stored even if no shape was built, so SyncTransforms does not queue a broken collider again
    // until its placement changes.
    c->body_ = body;
    c->rigidbody_ = carrier;
    c->placement_ = placement;
    c->syncedVersion_ = t->version();
    c->layer_ = c->gameObject()->layer;
    if (carrier) MarkMassDirty(carrier);
}

void PhysicsWorld::DetachFixtures(Collider2D* c) {
    // Done while the fixtures still exist, as destroying them is what the settling speeds up.
    if (!c->fixtures_.empty() || c->holder_) SettleMoves();
    if (c->body_) {
        for (b2Fixture* f : c->fixtures_) c->body_->DestroyFixture(f);
    }
    c->fixtures_.clear();
    // Without these shapes the carrier's centre and inertia change. The body comparison leaves out
    // a carrier that no longer has the body they were attached to.
    if (c->rigidbody_ && c->rigidbody_->body_ == c->body_) MarkMassDirty(c->rigidbody_);
    if (c->holder_) world_.DestroyBody(c->holder_);
    c->holder_ = nullptr;
    c->body_ = nullptr;
    c->rigidbody_ = nullptr;
}

void PhysicsWorld::ReconcileJoint(Joint2D* j) {
    // Settings marked dirty take effect through this rebuild, so the old joint goes first in any
    // case.
    if (j->joint_) {
        world_.DestroyJoint(j->joint_);
        j->joint_ = nullptr;
    }
    if (!j->registered_ || IsBeingDestroyed(j)) return;
    Rigidbody2D* own = j->attachedRigidbody();
    if (!own) {
        // Logged once, until the joint passes both checks below.
        if (!j->warned_)
            Log::Warning("Joint2D on '" + j->gameObject()->name + "' needs a Rigidbody2D on its object");
        j->warned_ = true;
        return;
    }
    Rigidbody2D* other = j->connectedBody_.get();
    if (other == own) {
        if (!j->warned_) Log::Error("Joint2D on '" + j->gameObject()->name + "' connects its body to itself");
        j->warned_ = true;
        return;
    }
    j->warned_ = false;
    // No warning here: CreateBody queues the joint again once the body exists.
    if (!own->body_ || !own->registered_) return;
    // Without wantsConnectedBody_, a joint whose connected body was destroyed would be pinned to
    // the ground instead of waiting.
    if (j->wantsConnectedBody_ && (!other || !other->body_ || !other->registered_)) return;  // waits for it

    Transform* ta = own->transform();
    Vector2 wa = ta->TransformPoint(j->anchor_);
    Transform* tb = other ? other->transform() : nullptr;
    bool configure = !j->configured_;
    if (configure) {
        // Puts both anchors at the same world point, so the joint starts without error: for an own
        // anchor at (4, 1) and an unrotated, unscaled connected body at (3, 0), the result is (1,
        // 1).
        if (j->autoConfigure_) j->connectedAnchor_ = tb ? Vector2(tb->InverseTransformPoint(wa)) : wa;
        // Measured once per configuration, so a rebuild pulls the bodies back to the original
        // relation. With B at 90 and A at 30 degrees it is 60 degrees, about 1.05 radians.
        j->referenceAngle_ = ((tb ? tb->rotation() : 0.0f) - ta->rotation()) * Mathf::Deg2Rad;
        j->configured_ = true;
    }
    Vector2 wb = tb ? Vector2(tb->TransformPoint(j->connectedAnchor_)) : j->connectedAnchor_;
    Joint2D::Frame f{};
    f.bodyA = own->body_;
    f.bodyB = other ? other->body_ : groundBody();
    // Transform scale has to be worked in, as the Box2D body has none: anchor (1, 0) on an object
    // scaled by 2 becomes (2, 0).
    f.localAnchorA = BodyLocal(ta, wa);
    // The ground body sits unrotated at the origin, so world coordinates are its local ones.
    f.localAnchorB = tb ? BodyLocal(tb, wb) : ToB2(wb);
    f.worldAnchorA = ToB2(wa);
    f.worldAnchorB = ToB2(wb);
    f.referenceAngle = j->referenceAngle_;
    f.collideConnected = j->enableCollision_;
    f.configure = configure;
    j->joint_ = j->CreateJoint(world_, f);
    // Leads back to the component in DestroyJointsOn and in the destruction listener.
    if (j->joint_) j->joint_->GetUserData().pointer = reinterpret_cast<uintptr_t>(j);
}

void PhysicsWorld::DestroyJointsOn(b2Body* body) {
    for (b2JointEdge* e = body->GetJointList(); e;) {
        b2Joint* joint = e->joint;
        // Advances before the joint is destroyed, because the edge is part of it.
        e = e->next;
        if (auto* j = reinterpret_cast<Joint2D*>(joint->GetUserData().pointer)) {
            j->joint_ = nullptr;
            Enqueue(j);  // made again once both bodies exist
        }
        world_.DestroyJoint(joint);
    }
}

b2Body* PhysicsWorld::groundBody() {
    // Made when a joint first needs it and then kept; the default definition gives a static body
    // at the origin.
    if (!ground_) {
        b2BodyDef def;
        ground_ = world_.CreateBody(&def);
    }
    return ground_;
}

void PhysicsWorld::ApplyMass(Rigidbody2D* rb) {
    rb->massDirty_ = false;
    b2Body* b = rb->body_;
    // Only dynamic bodies have mass in Box2D. A later change of type marks the mass dirty again.
    if (!b || b->GetType() != b2_dynamicBody) return;
    b->ResetMassData();
    // Box2D gives density x area; keep its centre and inertia shape, scaled to the body's mass.
    b2MassData md;
    b->GetMassData(&md);
    // A body whose shapes give no mass would otherwise cause a division by zero below.
    float m0 = md.mass > 0 ? md.mass : 1.0f;
    float cc = b2Dot(md.center, md.center);
    // Box2D gives inertia about the body's origin, so the part due to the centre's offset is taken
    // off, the rest scaled, and the offset added for the new mass. With mass 2, centre (1, 0) and
    // inertia 5, the inner part is 3; for mass 4 the result is 3 * 2 + 4 * 1 = 10.
    float centreInertia = std::max(0.0f, md.I - md.mass * cc);
    md.I = centreInertia * (rb->mass_ / m0) + rb->mass_ * cc;
    md.mass = rb->mass_;
    b->SetMassData(&md);
}

// ---- syncing the scene into the world ----

void PhysicsWorld::Sync() {
    if (!CanModify()) return;
    CompactLists();
    // Comes before the transform pass, so poses are compared with bodies and fixtures that already
    // reflect the queued changes.
    Flush();
    SyncTransforms();
}

void PhysicsWorld::Teleport(Rigidbody2D* rb) {
    // When the world cannot be changed, syncedVersion_ stays behind and a later SyncTransforms
    // makes the move.
    if (rb->body_ && CanModify()) TeleportNow(rb);
}

void PhysicsWorld::TeleportNow(Rigidbody2D* rb) {
    Transform* t = rb->transform();
    // Recorded even if the pose turns out invalid, so the error is logged once per change and not
    // at each sync.
    rb->syncedVersion_ = t->version();
    b2Vec2 p;
    float angle;
    if (!WorldPose(t, p, angle)) return;
    rb->body_->SetTransform(p, angle);
    movesSinceStep_ += 1;
    // A sleeping body would hang at its new place, even in mid-air.
    if (rb->body_->GetType() != b2_staticBody) rb->body_->SetAwake(true);
}

void PhysicsWorld::SyncTransforms() {
    CompactLists();
    for (Rigidbody2D* rb : bodies_)
        if (rb->body_ && rb->transform()->version() != rb->syncedVersion_) TeleportNow(rb);

    for (Collider2D* c : colliders_) {
        if (!c->registered_) continue;
        Transform* t = c->transform();
        uint64_t v = t->version();
        if (v != c->syncedVersion_) {
            c->syncedVersion_ = v;
            Rigidbody2D* carrier = FindCarrier(c);
            if (carrier != c->rigidbody_ || !c->body_) {
                Enqueue(c);  // re-parented under another body, or out from under one
            } else if (carrier) {
                // A collider that merely rides along with its body has a new version but the same
                // placement, and keeps its fixtures. The comparison works because PlacementIn uses
                // local values.
                if (!physics_detail::SameMatrix(PlacementIn(t, carrier->transform()), c->placement_))
                    Enqueue(c);
            } else {
                Vector3 s = t->lossyScale();
                // A new scale changes the shapes and needs a rebuild; otherwise moving the holder
                // is enough.
                if (!physics_detail::SameMatrix(physics_detail::ScaleMatrix(s.x, s.y), c->placement_)) {
                    Enqueue(c);
                } else {
                    Vector3 p = t->position();
                    float a = t->rotation() * Mathf::Deg2Rad;
                    const b2Vec2& hp = c->holder_->GetPosition();
                    if (hp.x != p.x || hp.y != p.y || c->holder_->GetAngle() != a) {
                        c->holder_->SetTransform({p.x, p.y}, a);
                        ++movesSinceStep_;
                    }
                }
            }
        }
        // The layer is a plain field that announces no change, so it is compared at each sync.
        if (c->layer_ != c->gameObject()->layer) {
            c->layer_ = c->gameObject()->layer;
            Refilter(c);
        }
    }
    Flush();
}

void PhysicsWorld::ScanDestroyed() {
    CompactLists();
    // A request to destroy does not report to the world, so the lists are searched for it.
    // Reconciling the queued entries then removes them, as IsBeingDestroyed holds.
    for (Rigidbody2D* rb : bodies_)
        if (rb->body_ && IsBeingDestroyed(rb)) Enqueue(rb);
    for (Collider2D* c : colliders_)
        if (c->body_ && IsBeingDestroyed(c)) Enqueue(c);
    for (Joint2D* j : joints_)
        if (j->joint_ && IsBeingDestroyed(j)) Enqueue(j);
}

void PhysicsWorld::Refilter(Collider2D* c) {
    // Makes Box2D ask the contact filter about this collider's pairs again; without it existing
    // contacts would go on under the old rule.
    for (b2Fixture* f : c->fixtures_) f->Refilter();
    KickContacts(c->body_);
}

// ---- collision switches ----

void PhysicsWorld::IgnoreCollision(Collider2D* a, Collider2D* b, bool ignore) {
    if (!a || !b) {
        Log::Error("Physics2D.IgnoreCollision: a collider is null");
        return;
    }
    if (a == b) {
        Log::Error("Physics2D.IgnoreCollision: a collider cannot ignore itself");
        return;
    }
    // An unchanged setting returns here, which leaves the pair's current contacts undisturbed.
    if (filter_.IsIgnored(a, b) == ignore) return;
    filter_.SetIgnored(a, b, ignore);
    Refilter(a);
    Refilter(b);
}

bool PhysicsWorld::GetIgnoreCollision(const Collider2D* a, const Collider2D* b) const {
    return a && b && filter_.IsIgnored(a, b);
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) {
        Log::Error("Physics2D.IgnoreLayerCollision: layers must be in 0..31 (got " + std::to_string(a) +
                   ", " + std::to_string(b) + ")");
        return;
    }
    // The filter stores whether layers collide, the opposite of `ignore`. Returning early spares a
    // refilter of the whole world.
    if (filter_.LayersCollide(a, b) == !ignore) return;
    filter_.SetLayersCollide(a, b, !ignore);
    CompactLists();
    for (Collider2D* c : colliders_)
        if (!c->fixtures_.empty()) Refilter(c);
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const { return !filter_.LayersCollide(a, b); }

// ---- the step ----

void PhysicsWorld::FixedStep(float dt) {
    // Also turns away NaN.
    if (!(dt > 0)) return;
    CompactLists();
    // The order matters: doomed objects are queued, the flush removes them, moved transforms go
    // in, and from those final poses the requested moves become velocities. Effectors come last,
    // so they push bodies where they now stand.
    ScanDestroyed();
    Flush();
    SyncTransforms();
    PrepareMoves(dt);
    ApplyEffectors();
    {
        // Lasts through the callbacks, so what they change is queued and not applied in the middle
        // of the dispatch.
        StepScope scope(inStep_, Scene::current());
        world_.Step(dt, velocityIterations_, positionIterations_);
        // The step has found its new contacts and emptied Box2D's buffer of moved proxies.
        movesSinceStep_ = 0;
        ++steps_;
        // Velocities and transforms are final before Dispatch, so callbacks read the state after
        // the step.
        FinishStep();
        WriteBack();
        contacts_.Capture(world_, bodies_, filter_);
        contacts_.Dispatch();
    }
    // What the callbacks queued. Objects they gave to Destroy leave at the next step's scan.
    Flush();
}

void PhysicsWorld::PrepareMoves(float dt) {
    for (Rigidbody2D* rb : bodies_) {
        b2Body* b = rb->body_;
        if (!b) {
            // A move asked for while there is no body is dropped, not saved for later.
            rb->hasMovePosition_ = rb->hasMoveRotation_ = false;
            continue;
        }
        // WriteBack compares against this pose to tell which bodies the step moved.
        rb->preStepPosition_ = b->GetPosition();
        rb->preStepAngle_ = b->GetAngle();
        rb->savedVelocity_ = b->GetLinearVelocity();
        rb->savedAngularVelocity_ = b->GetAngularVelocity();
        bool moves = b->GetType() != b2_staticBody && b->IsEnabled();
        if (rb->hasMovePosition_) {
            if (moves) {
                // The velocity that covers the way in one step: from x = 1 to x = 1.5 with dt 0.02
                // it is 25. The solver thus sees real motion and not a jump.
                b2Vec2 v = ToB2((rb->movePosition_ - FromB2(b->GetPosition())) / dt);
                b->SetLinearVelocity(v);
                b->SetAwake(true);
            } else {
                b->SetTransform(ToB2(rb->movePosition_), b->GetAngle());
                // Cleared here so that FinishStep does not restore a velocity that was not
                // replaced.
                rb->hasMovePosition_ = false;
            }
        }
        if (rb->hasMoveRotation_) {
            float target = rb->moveRotation_ * Mathf::Deg2Rad;
            if (moves) {
                b->SetAngularVelocity((target - b->GetAngle()) / dt);
                b->SetAwake(true);
            } else {
                b->SetTransform(b->GetPosition(), target);
                rb->hasMoveRotation_ = false;
            }
        }
        // Taken after the moves, so it includes the velocity a move gives the body.
        rb->preStepVelocity_ = FromB2(b->GetLinearVelocity());
    }
}

void PhysicsWorld::ApplyEffectors() {
    class Query : public b2QueryCallback {
    public:
        std::vector<b2Fixture*>* out;
        bool ReportFixture(b2Fixture* f) override {
            out->push_back(f);
            return true;
        }
    } query;
    query.out = &found_;
    for (PointEffector2D* e : effectors_) {
        if (!e->isActiveAndEnabled()) continue;
        for (Collider2D* c : e->gameObject()->GetComponents<Collider2D>()) {
            // A collider serves the effector only if it is marked for it and has fixtures in the
            // world.
            if (!c->usedByEffector_ || c->fixtures_.empty() || !c->registered_) continue;
            Vector2 centre = c->transform()->TransformPoint(c->offset_);
            // Emptied per effector collider, so a body touching several of its fixtures is pushed
            // once, while two colliders push it twice.
            affected_.clear();
            for (b2Fixture* f : c->fixtures_) {
                b2AABB box;
                f->GetShape()->ComputeAABB(&box, f->GetBody()->GetTransform(), 0);
                found_.clear();
                world_.QueryAABB(&query, box);
                for (b2Fixture* g : found_) {
                    b2Body* ob = g->GetBody();
                    Collider2D* oc = ColliderOf(g);
                    Rigidbody2D* orb = RigidbodyOf(ob);
                    // Skips triggers, the effector's own body and anything a force cannot move.
                    if (!oc || !orb || g->IsSensor() || ob == f->GetBody() || ob->GetType() != b2_dynamicBody)
                        continue;
                    if (std::find(affected_.begin(), affected_.end(), orb) != affected_.end()) continue;
                    if (!LayerMask(e->colliderMask_).Contains(oc->gameObject()->layer)) continue;
                    // Ignored pairs and the layer matrix hold for effectors as they do for
                    // contacts.
                    if (!filter_.ShouldCollide(c, oc)) continue;
                    if (!b2TestOverlap(f->GetShape(), 0, g->GetShape(), 0, f->GetBody()->GetTransform(),
                                       ob->GetTransform()))
                        continue;
                    affected_.push_back(orb);
                }
            }
            // Sorted by id, so forces are applied in an order that does not depend on the broad
            // phase.
            std::sort(affected_.begin(), affected_.end(),
                      [](auto* x, auto* y) { return x->GetInstanceID() < y->GetInstanceID(); });
            for (Rigidbody2D* rb : affected_) {
                b2Body* b = rb->body_;
                Vector2 d = FromB2(b->GetWorldCenter()) - centre;
                float dist = d.magnitude();
                // A body right at the centre has no direction to be pushed in; it gets the drag
                // alone.
                if (dist > 1e-6f && e->forceMagnitude_ != 0) {
                    float magnitude = e->forceMagnitude_;
                    float scaled = std::max(dist * e->distanceScale_, 1e-3f);
                    if (e->forceMode_ == EffectorForceMode2D::InverseLinear) magnitude /= scaled;
                    // With magnitude 100, distance 2 and scale 1, the linear mode gives 50 and the
                    // squared mode 25; otherwise it stays 100. The floor on `scaled` keeps the
                    // divisor above zero.
                    if (e->forceMode_ == EffectorForceMode2D::InverseSquared) magnitude /= scaled * scaled;
                    b->ApplyForceToCenter(ToB2(d / dist * magnitude), true);
                }
                // Adds up over the effectors that reach the body; the loop below applies the sum
                // and FinishStep takes it off again.
                rb->extraDrag_ += e->drag_;
                rb->extraAngularDrag_ += e->angularDrag_;
            }
        }
    }
    for (Rigidbody2D* rb : bodies_) {
        if (!rb->body_ || (rb->extraDrag_ == 0 && rb->extraAngularDrag_ == 0)) continue;
        rb->body_->SetLinearDamping(rb->drag_ + rb->extraDrag_);
        rb->body_->SetAngularDamping(rb->angularDrag_ + rb->extraAngularDrag_);
    }
}

void PhysicsWorld::FinishStep() {
    for (Rigidbody2D* rb : bodies_) {
        // The step has used up these forces; keeping them would make a later type change apply
        // them twice.
        rb->forceAccumulator_ = {};
        rb->torqueAccumulator_ = 0;
        b2Body* b = rb->body_;
        if (!b) continue;
        // The velocity of a move lasts for one step. Without this the body would coast on past its
        // target.
        if (rb->hasMovePosition_) b->SetLinearVelocity(rb->savedVelocity_);
        if (rb->hasMoveRotation_) b->SetAngularVelocity(rb->savedAngularVelocity_);
        rb->hasMovePosition_ = rb->hasMoveRotation_ = false;
        if (rb->extraDrag_ != 0 || rb->extraAngularDrag_ != 0) {
            b->SetLinearDamping(rb->drag_);
            b->SetAngularDamping(rb->angularDrag_);
            rb->extraDrag_ = rb->extraAngularDrag_ = 0;
        }
    }
}

void PhysicsWorld::WriteBack() {
    moved_.clear();
    for (Rigidbody2D* rb : bodies_) {
        b2Body* b = rb->body_;
        // An exact comparison, so resting bodies do not have their transforms written.
        if (b && (b->GetPosition() != rb->preStepPosition_ || b->GetAngle() != rb->preStepAngle_))
            moved_.push_back(rb);
    }
    // Parents first, so a moved child's own pose is the one that stays.
    if (moved_.size() > 1)
        std::stable_sort(moved_.begin(), moved_.end(),
                         [](auto* x, auto* y) { return Depth(x->transform()) < Depth(y->transform()); });
    for (Rigidbody2D* rb : moved_) {
        Transform* t = rb->transform();
        const b2Vec2& p = rb->body_->GetPosition();
        // Box2D knows no z, so the Transform keeps its own.
        t->SetPositionAndRotation({p.x, p.y, t->position().z}, rb->body_->GetAngle() * Mathf::Rad2Deg);
    }
    // The step only moved these bodies: their colliders keep their placement, so mark them synced
    // rather than have the next sync measure each one again.
    for (Rigidbody2D* rb : moved_) {
        // Read after the poses are written, since moving a parent also changes the versions below
        // it.
        rb->syncedVersion_ = rb->transform()->version();
        for (b2Fixture* f = rb->body_->GetFixtureList(); f; f = f->GetNext())
            if (Collider2D* c = ColliderOf(f)) c->syncedVersion_ = c->transform()->version();
    }
    // Bodies riding a moved parent follow it now rather than a step late.
    for (Rigidbody2D* rb : bodies_)
        if (rb->body_ && rb->transform()->version() != rb->syncedVersion_) TeleportNow(rb);
}

namespace {
// Names the collider in the warning of AttachFixtures; other kinds fall back to the base name.
const char* KindOf(const Collider2D* c) {
    if (dynamic_cast<const BoxCollider2D*>(c)) return "BoxCollider2D";
    if (dynamic_cast<const CircleCollider2D*>(c)) return "CircleCollider2D";
    if (dynamic_cast<const PolygonCollider2D*>(c)) return "PolygonCollider2D";
    return "Collider2D";
}
}  // namespace

}  // namespace engine
