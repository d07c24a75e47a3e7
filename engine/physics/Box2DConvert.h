#pragma once
// Conversions between the engine's math types and Box2D's. Internal to engine/physics.
#include <box2d/box2d.h>

#include <cmath>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace engine {
class Collider2D;
class Rigidbody2D;
}  // namespace engine

namespace engine::physics_detail {

inline b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }
inline Vector2 FromB2(const b2Vec2& v) { return {v.x, v.y}; }
inline bool IsFinite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Linear part of m applied to v (no translation).
inline Vector2 MulVector(const Matrix2D& m, Vector2 v) { return m.MultiplyVector(v); }

inline Matrix2D ScaleMatrix(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }

inline bool SameMatrix(const Matrix2D& a, const Matrix2D& b) {
    return a.a == b.a && a.b == b.b && a.c == b.c && a.d == b.d && a.tx == b.tx && a.ty == b.ty;
}

// The body a Box2D body was made for.
inline Rigidbody2D* RigidbodyOf(b2Body* b) {
    return reinterpret_cast<Rigidbody2D*>(b->GetUserData().pointer);
}

// The collider a fixture was made for (stored in its user data).
inline Collider2D* ColliderOf(b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
}

}  // namespace engine::physics_detail
