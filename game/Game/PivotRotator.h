#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class LineRenderer;
class Transform;
}  // namespace engine

namespace Sparkwell::Game {

// The pivot an orbiting block turns about, with the arm drawn from the block to it.
class PivotRotator : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> pivot;
    engine::Ref<engine::LineRenderer> line;
    float scaleX = 1;
    float scaleY = 1;
    // The pivot's local position inside the rotator.
    engine::Vector3 pivotPosition{};

    void Refresh();
    // Lets the pivot stay behind in the level instead of following the block.
    void StartPlay();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Sparkwell::Game
