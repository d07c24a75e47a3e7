#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/Game/SpikeSetup.h"

namespace engine {
class PolygonCollider2D;
}

namespace Sparkwell::Game {

// The spiked arc of a circle block: a band-shaped polygon collider outside the circle.
class SpikeRoundController : public engine::Behaviour {
public:
    engine::Ref<engine::PolygonCollider2D> p;
    float radius = 1;
    SpikeSetup spikes;

    void SetMesh(float radius, const SpikeSetup& setup);
    // The closed band for a circle of `radius` spiked over setup's range (empty for an empty range).
    static std::vector<engine::Vector2> ArcPath(float radius, const SpikeSetup& setup);
};

}  // namespace Sparkwell::Game
