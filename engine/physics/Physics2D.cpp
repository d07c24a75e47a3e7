/*
 * Answers ray, circle and point queries against the current physics world and forwards settings to
 * it. A query checks its arguments, gets the world through ReadyWorld, which syncs it with the
 * scene, and lets Box2D's broad phase propose fixtures. Those are mapped to colliders, filtered by
 * layer and trigger setting, tested exactly and put in a reproducible order. The single-result
 * calls build on the same helpers as the list versions and take the first entry.
 */
#include "engine/physics/Physics2D.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Box2DConvert.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

using physics_detail::ColliderOf;
using physics_detail::FromB2;
using physics_detail::IsFinite;
using physics_detail::ToB2;

namespace {

// A fixture without a collider gives null here and is rejected first. Triggers must pass both the
// layer mask and the world's setting.
bool Accepts(const Collider2D* c, int layerMask, bool hitTriggers) {
    return c && LayerMask(layerMask).Contains(c->gameObject()->layer) && (hitTriggers || !c->isTrigger());
}

void QueryError(const char* what, const std::string& problem) {
    std::string msg = "Physics2D.";
    msg += what;
    msg += ": ";
    msg += problem;
    Log::Error(msg);
}

// Instance ids give an order that depends neither on memory addresses nor on the order in which
// Box2D reports fixtures.
bool ById(const Collider2D* a, const Collider2D* b) { return a->GetInstanceID() < b->GetInstanceID(); }

// The ready world, or null (with an error) when no App runs.
PhysicsWorld* ReadyWorld(const char* what) {
    PhysicsWorld* w = PhysicsWorld::Get();
    if (!w) {
        QueryError(what, "needs a running App");
        return nullptr;
    }
    // Brings in pending component changes and transforms moved by code. During a step or a flush
    // Sync returns at once, so a query made from a contact callback sees the world as the step
    // left it.
    w->Sync();
    return w;
}

class Collect : public b2QueryCallback {
public:
    std::vector<b2Fixture*> found;
    bool ReportFixture(b2Fixture* f) override {
        found.push_back(f);
        // True keeps the query going; false would end it after this fixture.
        return true;
    }
};

// Colliders passing the filter with a fixture in `box` that `overlaps(fixture, collider)` accepts,
// once each, ordered by id.
template <class Overlaps>
std::vector<Collider2D*> CollidersIn(PhysicsWorld* w, const b2AABB& box, int layerMask, Overlaps overlaps) {
    Collect q;
    w->b2world().QueryAABB(&q, box);
    std::vector<Collider2D*> out;
    for (b2Fixture* f : q.found) {
        Collider2D* c = ColliderOf(f);
        // The broad phase compares enlarged boxes, so the fixtures found are candidates until
        // `overlaps` confirms them.
        if (!Accepts(c, layerMask, w->queriesHitTriggers())) continue;
        // Looks among accepted colliders only, so a fixture that fails the test does not hide a
        // later fixture of the same collider that passes.
        if (std::find(out.begin(), out.end(), c) != out.end()) continue;
        if (overlaps(f, c)) out.push_back(c);
    }
    std::sort(out.begin(), out.end(), ById);
    return out;
}

// Colliders passing the filter whose shapes contain the point, ordered by id.
std::vector<Collider2D*> CollidersAt(PhysicsWorld* w, Vector2 p, int layerMask) {
    b2AABB box;
    // The small margin catches shapes that end at the point. Far out it vanishes in rounding: near
    // x = 5000 floats are about 0.0005 apart and the box shrinks to the point, which Box2D still
    // accepts.
    box.lowerBound = {p.x - 1e-4f, p.y - 1e-4f};
    box.upperBound = {p.x + 1e-4f, p.y + 1e-4f};
    return CollidersIn(w, box, layerMask, [p](b2Fixture*, Collider2D* c) { return c->OverlapPoint(p); });
}

// Takes the distance by reference because it also clamps it. Infinity passes the check, as it is
// the default, while NaN is refused.
bool CheckRay(Vector2 origin, Vector2 direction, float& distance, const char* what) {
    if (!IsFinite(origin) || !IsFinite(direction) || std::isnan(distance)) {
        QueryError(what, "origin, direction and distance must be numbers");
        return false;
    }
    // Compares the squared length, so directions shorter than 1e-6 count as zero and are not
    // normalised.
    if (direction.sqrMagnitude() < 1e-12f) {
        QueryError(what, "direction is zero");
        return false;
    }
    if (distance < 0) {
        QueryError(what, "distance cannot be negative (got " + std::to_string(distance) + ")");
        return false;
    }
    // Turns an infinite distance into a finite one, which the end point in CastRay needs.
    distance = std::min(distance, Physics2D::kMaxCastDistance);
    return true;
}

// All colliders the ray crosses, nearest first; ones holding the origin come first at distance 0.
std::vector<RaycastHit2D> CastRay(PhysicsWorld* w, Vector2 origin, Vector2 direction, float distance,
                                  int layerMask, bool firstOnly) {
    // With unit length the distance is in world units: direction (3, 4) and distance 10 end the
    // ray at (6, 8) from its origin.
    Vector2 dir = direction.normalized();
    std::vector<RaycastHit2D> out;
    // Box2D's ray cast does not report a solid shape that the ray starts in, so these colliders
    // are found by a point query first.
    for (Collider2D* c : CollidersAt(w, origin, layerMask)) {
        out.push_back({c, origin, -dir, 0.0f, 0.0f});
        if (firstOnly) return out;
    }
    if (distance <= 0) return out;

    class Cast : public b2RayCastCallback {
    public:
        int mask;
        bool triggers, firstOnly;
        const std::vector<RaycastHit2D>* inside;
        std::vector<RaycastHit2D> hits;
        float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal,
                            float fraction) override {
            Collider2D* c = ColliderOf(f);
            // For Box2D, -1 skips this fixture and leaves the ray as long as it was.
            if (!Accepts(c, mask, triggers)) return -1;
            // A collider already hit at distance 0 may have other fixtures farther along the ray;
            // without this it would be listed twice.
            for (auto& h : *inside)
                if (h.collider == c) return -1;
            for (auto& h : hits) {
                if (h.collider != c) continue;
                // Fixtures arrive in no fixed order, so a collider made of several keeps its
                // nearest: 0.6 followed by 0.2 leaves 0.2.
                if (fraction < h.fraction) h = {c, FromB2(point), FromB2(normal), 0, fraction};
                return firstOnly ? fraction : 1;
            }
            hits.push_back({c, FromB2(point), FromB2(normal), 0, fraction});
            return firstOnly ? fraction : 1;  // clip to the nearest, or keep going for all
        }
    } cast;
    cast.mask = layerMask;
    cast.triggers = w->queriesHitTriggers();
    cast.firstOnly = firstOnly;
    cast.inside = &out;
    b2Vec2 p1 = ToB2(origin), p2 = ToB2(origin + dir * distance);
    // Far from the origin the float grid can be coarser than the ray: its end rounds onto its start
    // (Box2D asserts on that) or one step of the grid squares past the float range. Such a ray
    // reaches no farther than its start, so only the colliders holding the origin are hit.
    const float len2 = (p2 - p1).LengthSquared();
    if (!(len2 > 0.0f) || !std::isfinite(len2)) return out;
    w->b2world().RayCast(&cast, p1, p2);
    // The fraction is relative to the whole ray: 0.25 of a ray of 40 is distance 10.
    for (auto& h : cast.hits) h.distance = h.fraction * distance;
    std::sort(cast.hits.begin(), cast.hits.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
        if (a.fraction != b.fraction) return a.fraction < b.fraction;
        return ById(a.collider, b.collider);
    });
    // Clipping does not remove farther hits reported earlier: 0.8 and then 0.3 leaves two entries,
    // and after sorting the first is the nearest.
    if (firstOnly && cast.hits.size() > 1) cast.hits.resize(1);
    out.insert(out.end(), cast.hits.begin(), cast.hits.end());
    return out;
}

std::vector<Collider2D*> CircleOverlaps(PhysicsWorld* w, Vector2 point, float radius, int layerMask) {
    b2CircleShape circle;
    // The circle's centre is already in world space, which is why its transform is the identity.
    circle.m_p = ToB2(point);
    circle.m_radius = radius;
    b2Transform identity;
    identity.SetIdentity();
    b2AABB box;
    circle.ComputeAABB(&box, identity, 0);
    return CollidersIn(w, box, layerMask, [&](b2Fixture* f, Collider2D*) {
        return b2TestOverlap(&circle, 0, f->GetShape(), 0, identity, f->GetBody()->GetTransform());
    });
}

bool CheckCircle(Vector2 point, float radius, const char* what) {
    if (!IsFinite(point) || !std::isfinite(radius) || radius < 0) {
        QueryError(what, "point must be finite and radius finite and >= 0");
        return false;
    }
    return true;
}

}  // namespace

PhysicsWorld* Physics2D::world() { return PhysicsWorld::Get(); }

Vector2 Physics2D::gravity() {
    PhysicsWorld* w = PhysicsWorld::Get();
    // Without a world this gives the value the PhysicsWorld constructor starts with.
    return w ? w->gravity() : Vector2{0, -9.81f};
}

void Physics2D::SetGravity(Vector2 g) {
    if (PhysicsWorld* w = ReadyWorld("gravity")) w->SetGravity(g);
}

bool Physics2D::queriesHitTriggers() {
    PhysicsWorld* w = PhysicsWorld::Get();
    return w && w->queriesHitTriggers();
}

void Physics2D::SetQueriesHitTriggers(bool on) {
    if (PhysicsWorld* w = ReadyWorld("queriesHitTriggers")) w->SetQueriesHitTriggers(on);
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) {
    if (!CheckRay(origin, direction, distance, "Raycast")) return {};
    PhysicsWorld* w = ReadyWorld("Raycast");
    if (!w) return {};
    auto hits = CastRay(w, origin, direction, distance, layerMask, true);
    return hits.empty() ? RaycastHit2D{} : hits.front();
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance,
                                                int layerMask) {
    if (!CheckRay(origin, direction, distance, "RaycastAll")) return {};
    PhysicsWorld* w = ReadyWorld("RaycastAll");
    if (!w) return {};
    return CastRay(w, origin, direction, distance, layerMask, false);
}

Collider2D* Physics2D::OverlapCircle(Vector2 point, float radius, int layerMask) {
    auto all = OverlapCircleAll(point, radius, layerMask);
    // The result is the collider with the lowest id, not the one nearest to the centre.
    return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 point, float radius, int layerMask) {
    if (!CheckCircle(point, radius, "OverlapCircle")) return {};
    PhysicsWorld* w = ReadyWorld("OverlapCircle");
    if (!w) return {};
    return CircleOverlaps(w, point, radius, layerMask);
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask) {
    auto all = OverlapPointAll(point, layerMask);
    return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, int layerMask) {
    if (!IsFinite(point)) {
        Log::Error("Physics2D.OverlapPoint: point must be finite");
        return {};
    }
    PhysicsWorld* w = ReadyWorld("OverlapPoint");
    if (!w) return {};
    return CollidersAt(w, point, layerMask);
}

void Physics2D::IgnoreCollision(Collider2D* a, Collider2D* b, bool ignore) {
    // Without an App this does nothing and logs nothing, unlike SetGravity, which goes through
    // ReadyWorld.
    if (PhysicsWorld* w = PhysicsWorld::Get()) w->IgnoreCollision(a, b, ignore);
}

bool Physics2D::GetIgnoreCollision(const Collider2D* a, const Collider2D* b) {
    PhysicsWorld* w = PhysicsWorld::Get();
    return w && w->GetIgnoreCollision(a, b);
}

void Physics2D::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (PhysicsWorld* w = PhysicsWorld::Get()) w->IgnoreLayerCollision(layerA, layerB, ignore);
}

bool Physics2D::GetIgnoreLayerCollision(int layerA, int layerB) {
    PhysicsWorld* w = PhysicsWorld::Get();
    return w && w->GetIgnoreLayerCollision(layerA, layerB);
}

void Physics2D::SyncTransforms() {
    if (PhysicsWorld* w = PhysicsWorld::Get()) w->Sync();
}

}  // namespace engine
