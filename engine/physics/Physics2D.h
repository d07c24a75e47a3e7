#pragma once
#include <limits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/RaycastHit2D.h"

namespace engine {

class Collider2D;
class PhysicsWorld;

// Settings and queries of the current App's physics world. Queries see colliders that are in the world
// (enabled, on active objects, on simulated bodies), on the layers of `layerMask`; triggers only when
// queriesHitTriggers is on (off by default). Results are ordered by collider instance id where no
// distance orders them, so they are reproducible. Bad arguments log an error and give no result.
class Physics2D {
public:
    static constexpr int kAllLayers = ~0;
    static constexpr int kIgnoreRaycastLayer = 2;
    static constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();
    // Longer (and infinite) casts stop here, far beyond any level, where float precision still holds.
    static constexpr float kMaxCastDistance = 10000.0f;

    static Vector2 gravity();
    static void SetGravity(Vector2 g);
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool on);

    // The closest hit along the ray. A ray that starts inside a collider hits it at distance 0 with
    // the normal opposite to the ray.
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = kInfinity,
                                int layerMask = kDefaultRaycastLayers);
    // Every collider along the ray once (its first hit), nearest first.
    static std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction, float distance = kInfinity,
                                                int layerMask = kDefaultRaycastLayers);
    static Collider2D* OverlapCircle(Vector2 point, float radius, int layerMask = kDefaultRaycastLayers);
    static std::vector<Collider2D*> OverlapCircleAll(Vector2 point, float radius,
                                                     int layerMask = kDefaultRaycastLayers);
    // Exact for concave polygon outlines.
    static Collider2D* OverlapPoint(Vector2 point, int layerMask = kDefaultRaycastLayers);
    static std::vector<Collider2D*> OverlapPointAll(Vector2 point, int layerMask = kDefaultRaycastLayers);

    // Switches contacts between two colliders off or back on. A pair that touches gets its exit on the
    // next step. The setting is forgotten when either collider leaves the world (disabled, deactivated).
    static void IgnoreCollision(Collider2D* a, Collider2D* b, bool ignore = true);
    static bool GetIgnoreCollision(const Collider2D* a, const Collider2D* b);
    // The layer collision matrix; every pair of layers collides by default.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);

    // Pushes transforms moved by code into the world now (queries do it themselves).
    static void SyncTransforms();
    static PhysicsWorld* world();
};

}  // namespace engine
