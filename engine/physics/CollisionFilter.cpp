/*
 * Answers whether two colliders may touch. Box2D calls the fixture overload, which recovers the
 * colliders from the user data and asks the collider overload; that one rejects a collider against
 * itself, then checks the layer matrix, then the sorted list of ignored pairs.
 */
#include "engine/physics/CollisionFilter.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"

namespace engine {

CollisionFilter::CollisionFilter() { matrix_.fill(0xFFFFFFFFu); }

uint64_t CollisionFilter::Key(const Collider2D* a, const Collider2D* b) {
    uint64_t x = a->GetInstanceID(), y = b->GetInstanceID();
    // Ordering the ids makes (a, b) and (b, a) share a key: ids 7 and 3 give 3 in the upper half
    // and 7 in the lower, either way round. An id must fit in 32 bits.
    if (x > y) std::swap(x, y);
    return (x << 32) | y;
}

bool CollisionFilter::ShouldCollide(b2Fixture* fa, b2Fixture* fb) {
    auto* a = reinterpret_cast<const Collider2D*>(fa->GetUserData().pointer);
    auto* b = reinterpret_cast<const Collider2D*>(fb->GetUserData().pointer);
    if (!a || !b) return false;
    return ShouldCollide(a, b);
}

bool CollisionFilter::ShouldCollide(const Collider2D* a, const Collider2D* b) const {
    if (a == b) return false;
    if (!LayersCollide(a->gameObject()->layer, b->gameObject()->layer)) return false;
    return ignored_.empty() || !IsIgnored(a, b);
}

void CollisionFilter::SetIgnored(const Collider2D* a, const Collider2D* b, bool ignore) {
    uint64_t k = Key(a, b);
    // Gives both the possible match and the insertion point that keeps the list sorted, as
    // IsIgnored's binary search requires.
    auto it = std::lower_bound(ignored_.begin(), ignored_.end(), k);
    bool present = it != ignored_.end() && *it == k;
    if (ignore && !present) ignored_.insert(it, k);
    if (!ignore && present) ignored_.erase(it);
}

bool CollisionFilter::IsIgnored(const Collider2D* a, const Collider2D* b) const {
    return std::binary_search(ignored_.begin(), ignored_.end(), Key(a, b));
}

void CollisionFilter::Forget(const Collider2D* c) {
    uint64_t id = c->GetInstanceID();
    std::erase_if(ignored_, [id](uint64_t k) { return (k >> 32) == id || (k & 0xFFFFFFFFu) == id; });
}

bool CollisionFilter::HasPairsWith(const Collider2D* c) const {
    uint64_t id = c->GetInstanceID();
    return std::any_of(ignored_.begin(), ignored_.end(),
                       [id](uint64_t k) { return (k >> 32) == id || (k & 0xFFFFFFFFu) == id; });
}

void CollisionFilter::SetLayersCollide(int a, int b, bool collide) {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return;
    if (collide) {
        // Both rows change so the matrix stays symmetric and LayersCollide can read just one:
        // layers 2 and 5 set bit 5 of row 2 and bit 2 of row 5.
        matrix_[a] |= 1u << b;
        matrix_[b] |= 1u << a;
    } else {
        matrix_[a] &= ~(1u << b);
        matrix_[b] &= ~(1u << a);
    }
}

bool CollisionFilter::LayersCollide(int a, int b) const {
    // An out-of-range layer is in no row of the matrix: it collides with everything.
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return true;
    return (matrix_[a] >> b) & 1u;
}

}  // namespace engine
