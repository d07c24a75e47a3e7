#pragma once
#include <box2d/box2d.h>

#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collision2D.h"

namespace engine {

class Collider2D;
class CollisionFilter;
class Rigidbody2D;

// Which collider pairs touch after each step, and the enter / stay / exit callbacks derived from the
// difference with the step before. Box2D's own contacts are read from the world's contact list (so
// sleeping pairs keep reporting stay); pairs Box2D never makes (a kinematic body with full kinematic
// contacts against a kinematic or static collider) come from an overlap pass of our own.
class ContactTracker {
public:
    void Capture(b2World& world, const std::vector<Rigidbody2D*>& bodies, const CollisionFilter& filter);
    // Calls the behaviours on both sides, in order of the colliders' instance ids.
    void Dispatch();
    bool IsTouching(const Collider2D* a, const Collider2D* b) const;
    // The collider left the world (switched off): its touches end even if it is back before the
    // next step, so they exit and enter again then.
    void Reset(const Collider2D* c);
    size_t touchCount() const { return current_.size(); }
    void Clear();

private:
    struct Point {
        Vector2 point, normal;  // normal from collider a towards collider b
        float separation, normalImpulse, tangentImpulse;
    };
    struct Raw {
        uint64_t key;
        Collider2D *a, *b;  // a has the lower instance id
        bool trigger;
        uint32_t first, count;
        uint32_t seq;  // keeps Box2D's order among a pair's pieces
    };
    struct Touch {
        uint64_t key;
        Ref<Collider2D> a, b;
        Ref<Rigidbody2D> bodyA, bodyB;
        Vector2 velocityA, velocityB;
        bool trigger;
        uint32_t first, count;
    };
    enum class Phase { Enter, Stay, Exit };

    static uint64_t Key(const Collider2D* a, const Collider2D* b);
    void AddTrigger(Collider2D* a, Collider2D* b);
    void AddManifold(Collider2D* a, Collider2D* b, const b2Manifold& m, const b2WorldManifold& wm);
    void KinematicPass(b2World& world, const std::vector<Rigidbody2D*>& bodies,
                       const CollisionFilter& filter);
    void Deliver(Phase phase, const Touch& t, const std::vector<Point>& points);
    void Send(Phase phase, const Touch& t, const std::vector<Point>& points, bool selfIsA);

    std::vector<Raw> raw_;
    std::vector<Point> rawPoints_;
    std::vector<Touch> current_, previous_;
    std::vector<Point> points_, previousPoints_;
    std::vector<b2Fixture*> found_;
    std::vector<Ref<Behaviour>> receivers_;
    std::vector<uint64_t> reset_;  // instance ids of colliders switched off since the last dispatch
    Collision2D scratch_;
};

}  // namespace engine
