#include "game/Game/PivotRotator.h"

#include "engine/core/GameObject.h"
#include "engine/render/LineRenderer.h"
#include "game/Game/BlockController.h"
#include "game/Game/GameLevel.h"

namespace Sparkwell::Game {
using namespace engine;

void PivotRotator::Refresh() {
    if (pivot && pivot->parent() == transform()) pivotPosition = pivot->localPosition();
    if (line) {
        line->useWorldSpace = false;
        // The line is drawn in the rotator's own frame, where the rotator sits at the origin.
        line->SetPositions({Vector3{}, pivotPosition});
    }
}

void PivotRotator::StartPlay() {
    if (!pivot) return;
    if (auto* level = GetComponentInParent<GameLevel>()) pivot->SetParent(level->transform());
}

void PivotRotator::OnEnable() {
    if (GameLevel::gameIsRunning || !pivot) return;
    if (auto* block = GetComponentInParent<BlockController>())
        pivot->gameObject()->name = block->gameObject()->name + "_pivot";
}

void PivotRotator::OnDisable() {
    // Not while the rotator is being destroyed: the pivot would be attached to a dying object.
    if (!GameLevel::gameIsRunning || !pivot || gameObject()->destroyRequested()) return;
    pivot->SetParent(transform(), false);
    pivot->SetLocalPosition(pivotPosition);
}

}  // namespace Sparkwell::Game
