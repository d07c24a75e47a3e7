#pragma once

namespace engine {

// Surface response of a collider. Box2D mixes friction as sqrt(f1 * f2) and bounciness as the maximum.
struct PhysicsMaterial2D {
    float friction = 0.4f;
    float bounciness = 0.0f;
};

}  // namespace engine
