/*
 * Builds the polygon collider of a circle's spiked arc, using the same partition count as the
 * circle mesh so that both share their angles.
 */
#include "game/Game/SpikeRoundController.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/PolygonCollider2D.h"
#include "game/Data/GameSettings.h"

namespace Sparkwell::Game {
using engine::Vector2;

std::vector<Vector2> SpikeRoundController::ArcPath(float radius, const SpikeSetup& setup) {
    const auto& bs = Data::GameSettings::Block();
    const int parts = bs.circlePartitions;
    const float a = 1.0f / parts;
    auto dir = [a](int i) {
        float rad = a * i * 360.0f * 0.017453292f;
        return Vector2(std::sin(rad), std::cos(rad));
    };
    // Step i stands for the segment from i to i + 1. With 4 parts and a range of 0.25 to 0.75,
    // segments 1 and 2 count, so points 1, 2 and 3 are kept.
    auto inside = [&](int i) { return i >= 0 && a * i < setup.maxRange && setup.minRange <= a * i; };
    std::vector<Vector2> path;
    std::vector<int> steps;
    float outer = radius + bs.spikeThickness * 0.5f;
    float inner = outer - bs.spikeColliderThickness;
    for (int i = 0; i <= parts; ++i) {
        if (inside(i) || inside(i - 1)) {
            path.push_back(dir(i) * outer);
            steps.push_back(i);
        }
    }
    // The inner edge runs backwards so the outline closes without crossing itself.
    for (auto it = steps.rbegin(); it != steps.rend(); ++it) path.push_back(dir(*it) * inner);
    return path;
}

void SpikeRoundController::SetMesh(float r, const SpikeSetup& setup) {
    if (!p) p = GetComponent<engine::PolygonCollider2D>();
    if (p) p->SetPoints(ArcPath(r, setup));
}

}  // namespace Sparkwell::Game
