#pragma once
#include <box2d/box2d.h>

#include <array>
#include <cstdint>
#include <vector>

namespace engine {

class Collider2D;

// Decides which collider pairs may touch: the layer collision matrix plus the pairs switched off with
// Physics2D::IgnoreCollision. Box2D asks it only when two bounding boxes begin to overlap, so every
// change must be followed by a Refilter of the fixtures involved (PhysicsWorld does that).
class CollisionFilter : public b2ContactFilter {
public:
    CollisionFilter();

    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
    bool ShouldCollide(const Collider2D* a, const Collider2D* b) const;

    void SetIgnored(const Collider2D* a, const Collider2D* b, bool ignore);
    bool IsIgnored(const Collider2D* a, const Collider2D* b) const;
    // Drops every ignored pair that involves the collider.
    void Forget(const Collider2D* c);
    bool HasPairsWith(const Collider2D* c) const;

    void SetLayersCollide(int a, int b, bool collide);
    bool LayersCollide(int a, int b) const;

private:
    static uint64_t Key(const Collider2D* a, const Collider2D* b);
    std::vector<uint64_t> ignored_;  // sorted
    std::array<uint32_t, 32> matrix_;
};

}  // namespace engine
