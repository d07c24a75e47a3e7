/*
 * Turns the contacts of a physics step into one touch per collider pair and tells behaviours what
 * began, went on or ended. Capture gathers raw entries from Box2D and from KinematicPass, sorts
 * them by pair key and merges them into current_, after moving the last step's touches to
 * previous_. Dispatch compares the two lists and passes each result through Deliver to Send, once
 * per side. Capture has to run after the step, and Dispatch once after each Capture: a second
 * Dispatch would repeat the same enters and exits.
 */
#include "engine/physics/ContactTracker.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Box2DConvert.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/CollisionFilter.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

using physics_detail::ColliderOf;
using physics_detail::FromB2;
using physics_detail::RigidbodyOf;

namespace {

// Still in the world and not on its way out: only such colliders may report enter or stay.
bool Present(const Collider2D* c) {
    return c && c->shapeCount() > 0 && c->isActiveAndEnabled() && !PhysicsWorld::IsBeingDestroyed(c);
}

// Box2D applies this rule only to contacts it makes itself, so KinematicPass has to repeat it. One
// joint that forbids collision is enough, even if another between the same bodies allows it.
bool JointedWithoutCollision(const b2Body* a, const b2Body* b) {
    for (const b2JointEdge* e = a->GetJointList(); e; e = e->next)
        if (e->other == b && !e->joint->GetCollideConnected()) return true;
    return false;
}

class FixtureQuery : public b2QueryCallback {
public:
    explicit FixtureQuery(std::vector<b2Fixture*>& out) : out_(out) {}
    bool ReportFixture(b2Fixture* f) override {
        out_.push_back(f);
        // Returning true keeps the query going; false would stop it at this fixture.
        return true;
    }

private:
    std::vector<b2Fixture*>& out_;
};

// Box2D's narrow phase for a pair it does not make contacts for. Returns the manifold with A = `a`
// unless the shapes had to be swapped (a circle against a polygon), which `swapped` reports.
void CollideShapes(b2Manifold& m, const b2Fixture* a, const b2Transform& xa, const b2Fixture* b,
                   const b2Transform& xb, bool& swapped) {
    swapped = false;
    // A pair of shape types that matches no branch below keeps zero points, which KinematicPass
    // reads as no touch.
    m.pointCount = 0;
    auto ta = a->GetType(), tb = b->GetType();
    if (ta == b2Shape::e_polygon && tb == b2Shape::e_polygon) {
        b2CollidePolygons(&m, static_cast<const b2PolygonShape*>(a->GetShape()), xa,
                          static_cast<const b2PolygonShape*>(b->GetShape()), xb);
    } else if (ta == b2Shape::e_circle && tb == b2Shape::e_circle) {
        b2CollideCircles(&m, static_cast<const b2CircleShape*>(a->GetShape()), xa,
                         static_cast<const b2CircleShape*>(b->GetShape()), xb);
    } else if (ta == b2Shape::e_polygon && tb == b2Shape::e_circle) {
        b2CollidePolygonAndCircle(&m, static_cast<const b2PolygonShape*>(a->GetShape()), xa,
                                  static_cast<const b2CircleShape*>(b->GetShape()), xb);
    } else if (ta == b2Shape::e_circle && tb == b2Shape::e_polygon) {
        // Box2D's function takes the polygon first, so A in the manifold is now `b`, and the
        // caller must swap transforms and radii to match.
        b2CollidePolygonAndCircle(&m, static_cast<const b2PolygonShape*>(b->GetShape()), xb,
                                  static_cast<const b2CircleShape*>(a->GetShape()), xa);
        swapped = true;
    }
}

}  // namespace

// The lower id fills the upper half, so a pair has one key in either order and sorting by key puts
// pairs in order of their lower id.
uint64_t ContactTracker::Key(const Collider2D* a, const Collider2D* b) {
    uint64_t x = a->GetInstanceID(), y = b->GetInstanceID();
    if (x > y) std::swap(x, y);
    return (x << 32) | y;
}

void ContactTracker::AddTrigger(Collider2D* a, Collider2D* b) {
    // Keeps `a` as the collider in the key's upper half, so entries for the same pair agree on
    // which side is which when Capture merges them.
    if (a->GetInstanceID() > b->GetInstanceID()) std::swap(a, b);
    raw_.push_back({Key(a, b), a, b, true, static_cast<uint32_t>(rawPoints_.size()), 0,
                    static_cast<uint32_t>(raw_.size())});
}

void ContactTracker::AddManifold(Collider2D* a, Collider2D* b, const b2Manifold& m,
                                 const b2WorldManifold& wm) {
    // Box2D's normal points from its A to its B, so swapping the colliders must also negate it.
    // With ids 9 and 4 and normal (0, 1), the entry stores 4 as `a`, 9 as `b` and normal (0, -1).
    bool flip = a->GetInstanceID() > b->GetInstanceID();
    if (flip) std::swap(a, b);
    Raw r{Key(a, b),
          a,
          b,
          false,
          static_cast<uint32_t>(rawPoints_.size()),
          0,
          static_cast<uint32_t>(raw_.size())};
    Vector2 n = FromB2(wm.normal);
    if (flip) n = -n;
    for (int i = 0; i < m.pointCount; ++i) {
        rawPoints_.push_back({FromB2(wm.points[i]), n, wm.separations[i], m.points[i].normalImpulse,
                              m.points[i].tangentImpulse});
        ++r.count;
    }
    raw_.push_back(r);
}

void ContactTracker::Capture(b2World& world, const std::vector<Rigidbody2D*>& bodies,
                             const CollisionFilter& filter) {
    raw_.clear();
    rawPoints_.clear();
    for (b2Contact* c = world.GetContactList(); c; c = c->GetNext()) {
        // A contact in the list may mean only that the bounding boxes overlap; IsTouching says
        // whether the shapes do.
        if (!c->IsTouching() || !c->IsEnabled()) continue;
        b2Fixture *fa = c->GetFixtureA(), *fb = c->GetFixtureB();
        Collider2D *ca = ColliderOf(fa), *cb = ColliderOf(fb);
        if (!ca || !cb || ca == cb) continue;
        if (fa->IsSensor() || fb->IsSensor()) {
            AddTrigger(ca, cb);
        } else {
            b2WorldManifold wm;
            c->GetWorldManifold(&wm);
            AddManifold(ca, cb, *c->GetManifold(), wm);
        }
    }
    // Runs before the sort so that its entries are merged by the same loop as Box2D's own.
    KinematicPass(world, bodies, filter);

    // One touch per collider pair: a polygon's pieces merge into it.
    std::sort(raw_.begin(), raw_.end(),
              [](const Raw& x, const Raw& y) { return x.key != y.key ? x.key < y.key : x.seq < y.seq; });
    // The points move together with the touches because a Touch finds its points by index into the
    // array of its own step.
    std::swap(current_, previous_);
    std::swap(points_, previousPoints_);
    current_.clear();
    points_.clear();
    // Equal keys are adjacent after the sort, so [i, j) covers one pair. Two pieces with 2 points
    // each followed by another pair with 1 point give touches with first 0, count 4 and first 4,
    // count 1.
    for (size_t i = 0; i < raw_.size();) {
        size_t j = i;
        Touch t;
        t.key = raw_[i].key;
        t.a = raw_[i].a;
        t.b = raw_[i].b;
        t.trigger = false;
        t.first = static_cast<uint32_t>(points_.size());
        for (; j < raw_.size() && raw_[j].key == t.key; ++j) {
            // One sensor entry makes the whole touch a trigger; the points already copied for the
            // pair are then cut off again below.
            t.trigger = t.trigger || raw_[j].trigger;
            for (uint32_t k = 0; k < raw_[j].count; ++k) points_.push_back(rawPoints_[raw_[j].first + k]);
        }
        t.count = static_cast<uint32_t>(points_.size()) - t.first;
        if (t.trigger) {
            points_.resize(t.first);
            t.count = 0;
        }
        Rigidbody2D* ra = raw_[i].a->rigidbody_;
        Rigidbody2D* rb = raw_[i].b->rigidbody_;
        t.bodyA = ra;
        t.bodyB = rb;
        // The step has already changed the bodies' velocities, so the impact speed comes from the
        // value saved before it. A collider without a rigidbody counts as standing still.
        t.velocityA = ra ? ra->preStepVelocity_ : Vector2{};
        t.velocityB = rb ? rb->preStepVelocity_ : Vector2{};
        current_.push_back(t);
        i = j;
    }
}

void ContactTracker::KinematicPass(b2World& world, const std::vector<Rigidbody2D*>& bodies,
                                   const CollisionFilter& filter) {
    FixtureQuery query(found_);
    for (Rigidbody2D* rb : bodies) {
        if (!rb) continue;
        b2Body* body = rb->body_;
        if (!body || !rb->fullKinematicContacts_ || body->GetType() != b2_kinematicBody || !body->IsEnabled())
            continue;
        const b2Transform& xa = body->GetTransform();
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
            Collider2D* ca = ColliderOf(f);
            if (!ca) continue;
            b2AABB box;
            f->GetShape()->ComputeAABB(&box, xa, 0);
            // found_ is shared by all the queries of the pass, so it must be emptied for each
            // fixture.
            found_.clear();
            // The query compares bounding boxes, which Box2D keeps slightly enlarged, so its
            // results are only candidates. The overlap and manifold tests below decide.
            world.QueryAABB(&query, box);
            for (b2Fixture* g : found_) {
                b2Body* other = g->GetBody();
                if (other == body || other->GetType() == b2_dynamicBody) continue;  // Box2D has those
                // With both bodies in this pass, each would find the other and the pair would be
                // recorded twice. Between ids 3 and 8, body 8 skips the pair and body 3 records
                // it.
                Rigidbody2D* orb = RigidbodyOf(other);
                // Two bodies that both run this pass: the one with the lower id reports the pair.
                if (orb && orb->fullKinematicContacts_ && other->GetType() == b2_kinematicBody &&
                    orb->GetInstanceID() < rb->GetInstanceID())
                    continue;
                Collider2D* cb = ColliderOf(g);
                // Box2D asks the filter only for contacts it creates itself, so layers, ignored
                // pairs and joints must be checked here by hand.
                if (!cb || cb == ca || !filter.ShouldCollide(ca, cb) || JointedWithoutCollision(body, other))
                    continue;
                const b2Transform& xb = other->GetTransform();
                if (f->IsSensor() || g->IsSensor()) {
                    if (b2TestOverlap(f->GetShape(), 0, g->GetShape(), 0, xa, xb)) AddTrigger(ca, cb);
                    continue;
                }
                b2Manifold m;
                bool swapped;
                CollideShapes(m, f, xa, g, xb, swapped);
                if (m.pointCount == 0) continue;
                b2WorldManifold wm;
                if (swapped) {
                    // Initialize needs the transforms and radii in the manifold's own A and B
                    // order, and AddManifold needs the colliders in that order too, or the normal
                    // would point the wrong way.
                    wm.Initialize(&m, xb, g->GetShape()->m_radius, xa, f->GetShape()->m_radius);
                    AddManifold(cb, ca, m, wm);
                } else {
                    wm.Initialize(&m, xa, f->GetShape()->m_radius, xb, g->GetShape()->m_radius);
                    AddManifold(ca, cb, m, wm);
                }
            }
        }
    }
}

void ContactTracker::Reset(const Collider2D* c) {
    // The id is kept rather than the pointer, so the entry can still be matched after the collider
    // is freed.
    if (c) reset_.push_back(c->GetInstanceID());
}

void ContactTracker::Dispatch() {
    // Colliders switched off from here on (by a callback) count for the next dispatch.
    std::vector<uint64_t> resets;
    resets.swap(reset_);
    // Splits the key into its two ids, so a reset of either side counts for the pair.
    auto wasReset = [&resets](uint64_t key) {
        for (uint64_t id : resets)
            if ((key >> 32) == id || (key & 0xFFFFFFFFu) == id) return true;
        return false;
    };
    // Both lists are sorted by key: walk them together.
    size_t i = 0, j = 0;
    // The smaller key is handled first; a key in only one list is an exit or an enter. Previous
    // keys 1, 3 and current keys 3, 4 give exit 1, stay 3, enter 4.
    while (i < previous_.size() || j < current_.size()) {
        if (j == current_.size() || (i < previous_.size() && previous_[i].key < current_[j].key)) {
            Deliver(Phase::Exit, previous_[i++], previousPoints_);
        } else if (i == previous_.size() || current_[j].key < previous_[i].key) {
            Deliver(Phase::Enter, current_[j++], points_);
        } else {
            // isTrigger switched while touching, or a side was switched off and on again
            if (previous_[i].trigger != current_[j].trigger ||
                (!resets.empty() && wasReset(current_[j].key))) {
                // The exit uses the old touch and the enter the new one, so a collider that became
                // a trigger gets OnCollisionExit2D followed by OnTriggerEnter2D.
                Deliver(Phase::Exit, previous_[i], previousPoints_);
                Deliver(Phase::Enter, current_[j], points_);
            } else {
                Deliver(Phase::Stay, current_[j], points_);
            }
            ++i;
            ++j;
        }
    }
}

void ContactTracker::Deliver(Phase phase, const Touch& t, const std::vector<Point>& points) {
    // Side `a`, with the lower instance id, hears first. Its callbacks may free or disable side
    // `b`, which the second Send looks up afresh.
    Send(phase, t, points, true);
    Send(phase, t, points, false);
}

void ContactTracker::Send(Phase phase, const Touch& t, const std::vector<Point>& points, bool selfIsA) {
    // Resolved through the Refs every time: a callback may free either side.
    const Ref<Collider2D>& selfRef = selfIsA ? t.a : t.b;
    const Ref<Collider2D>& otherRef = selfIsA ? t.b : t.a;
    Collider2D* self = selfRef.get();
    // A freed receiver has nobody left to tell, but a freed other side still produces an exit,
    // with null in its place.
    if (!self) return;
    GameObject* own = self->gameObject();
    Rigidbody2D* selfBody = (selfIsA ? t.bodyA : t.bodyB).get();
    receivers_.clear();
    // Copied because a callback may change the components, and the next Of call would then rebuild
    // the cached list while it is being walked.
    for (const Ref<Behaviour>& r : self->receivers_.Of(own)) receivers_.push_back(r);
    // A rigidbody on an ancestor hears about its child colliders too. When it sits on the
    // collider's own object, its behaviours are already listed and must not be called twice.
    if (selfBody && selfBody->gameObject() != own)
        for (const Ref<Behaviour>& r : selfBody->receivers_.Of(selfBody->gameObject()))
            receivers_.push_back(r);
    if (receivers_.empty()) return;

    if (!t.trigger) {
        scratch_.contacts.clear();
        if (phase != Phase::Exit) {
            for (uint32_t k = 0; k < t.count; ++k) {
                const Point& p = points[t.first + k];
                // Stored normals run from `a` to `b`, but a receiver expects them to point towards
                // itself. For a stored (1, 0), side `a` gets (-1, 0) and side `b` gets (1, 0).
                scratch_.contacts.push_back({p.point, selfIsA ? -p.normal : p.normal, p.separation,
                                             p.normalImpulse, p.tangentImpulse});
            }
        }
        scratch_.contactCount = static_cast<int>(scratch_.contacts.size());
        // The other side's velocity minus the receiver's own: if `a` moves at (3, 0) and `b`
        // stands still, `a` sees (-3, 0) and `b` sees (3, 0).
        scratch_.relativeVelocity = selfIsA ? t.velocityB - t.velocityA : t.velocityA - t.velocityB;
    }

    for (const Ref<Behaviour>& r : receivers_) {
        Behaviour* b = r.get();
        // An earlier callback may have freed or deactivated this receiver, so it is skipped and
        // the rest still run. The test covers the object's active state, not whether the behaviour
        // is enabled.
        if (!b || b->destroyRequested() || !b->gameObject()->activeInHierarchy()) continue;
        self = selfRef.get();
        Collider2D* other = otherRef.get();
        // Either side may have left the world (also through an earlier receiver): it reports no more.
        if (phase != Phase::Exit && (!Present(self) || !Present(other))) return;
        if (t.trigger) {
            switch (phase) {
                case Phase::Enter:
                    b->OnTriggerEnter2D(other);
                    break;
                case Phase::Stay:
                    b->OnTriggerStay2D(other);
                    break;
                case Phase::Exit:
                    b->OnTriggerExit2D(other);
                    break;
            }
        } else {
            scratch_.collider = other;
            scratch_.otherCollider = self;
            // Fetched again for each receiver, since the one before may have destroyed a
            // rigidbody.
            scratch_.rigidbody = (selfIsA ? t.bodyB : t.bodyA).get();
            scratch_.otherRigidbody = (selfIsA ? t.bodyA : t.bodyB).get();
            switch (phase) {
                case Phase::Enter:
                    b->OnCollisionEnter2D(scratch_);
                    break;
                case Phase::Stay:
                    b->OnCollisionStay2D(scratch_);
                    break;
                case Phase::Exit:
                    b->OnCollisionExit2D(scratch_);
                    break;
            }
        }
    }
}

bool ContactTracker::IsTouching(const Collider2D* a, const Collider2D* b) const {
    if (!a || !b) return false;
    // Relies on current_ being sorted by key. Trigger touches count as well, and the answer
    // changes only with the next Capture or Clear.
    uint64_t k = Key(a, b);
    auto it = std::lower_bound(current_.begin(), current_.end(), k,
                               [](const Touch& t, uint64_t key) { return t.key < key; });
    return it != current_.end() && it->key == k;
}

void ContactTracker::Clear() {
    // Both lists go without any exit being sent, so touches that were under way end silently.
    reset_.clear();
    current_.clear();
    previous_.clear();
    points_.clear();
    previousPoints_.clear();
}

}  // namespace engine
