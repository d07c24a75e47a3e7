#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

// A weighted set of transforms a virtual camera frames together.
class CameraTargetGroup : public Behaviour {
public:
    struct Target {
        Ref<Transform> target;
        float weight = 1;
        float radius = 1;
    };
    std::vector<Target> targets;

    // The weighted centre of the live targets with a positive weight (the object's position when none).
    Vector2 Center() const;
    // The box around every live target with a positive weight, each grown by its radius; zero size at
    // Center() when there is none.
    Rect BoundingBox() const;
};

}  // namespace engine
