/*
 * Chooses which blocks the camera frames together with the player. Game state changes rebuild
 * validTargets and set the framing size; while the player is being followed, each physics step
 * looks for the nearest unlit block, and newly lit blocks join for a short time. InitController
 * has to run first, as it supplies the level, the camera and the target group. Edits to
 * validTargets reach the camera only through RefreshGroup.
 */
#include "game/Game/VirtualCameraController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/VirtualCamera.h"
#include "game/Game/BlockController.h"
#include "game/Game/GameLevel.h"
#include "game/Game/PlayerController.h"

namespace Sparkwell::Game {
using namespace engine;

namespace {
// Serves both as the distance when nothing is tracked and as the search limit, so a block farther
// than this from the player is not picked.
constexpr float kFarAway = 100;
}

void VirtualCameraController::InitController(GameLevel* level) {
    if (!ISENABLED) return;
    gameLevel = level;
    _vcam = GetComponent<VirtualCamera>();
    if (!_vcam) {
        isInit = false;
        return;
    }
    // An assigned group is kept, then one on this object is tried, and only then is a new one
    // added.
    if (!targetGroup) targetGroup = GetComponent<CameraTargetGroup>();
    if (!targetGroup) targetGroup = gameObject()->AddComponent<CameraTargetGroup>();
    _vcam->follow = targetGroup;
    validTargets.clear();
    currentNearestObjectDistance = kFarAway;
    isInit = true;
}

float VirtualCameraController::GetOrthoSize() const {
    return ISENABLED && _vcam ? _vcam->lensOrthographicSize : 0.0f;
}

Transform* VirtualCameraController::PlayerTransform() const {
    return gameLevel && gameLevel->player ? gameLevel->player->transform() : nullptr;
}

void VirtualCameraController::AnnounceGameState(GameState state) {
    if (!IsActive()) return;
    currentGameState = state;
    switch (state) {
        case GameState::WaitingInput:
            if (gameLevel)
                for (auto& b : gameLevel->blocks)
                    if (b) validTargets.push_back({b->transform(), 1, 1});
            AddPlayer(3);
            SetFramingSize(unzoomedFocusSize);
            break;
        case GameState::FollowingPlayer:
            isSeekingNearestBlock = true;
            SetFramingSize(zoomedFocusSize);
            // Drops all live block targets, including lit blocks whose time is not yet up; their
            // pending RemoveAfter then usually finds nothing to remove.
            std::erase_if(validTargets, [](const GroupTarget& t) {
                return t.target && t.target->GetComponent<BlockController>();
            });
            // Forgetting the tracked block makes the search below start from kFarAway, so any
            // unlit block well inside that range can win.
            currentNearestTarget = {};
            // The player's earlier entry has to go before AddPlayer adds one with the new weight,
            // or the player would count twice.
            if (Transform* p = PlayerTransform())
                std::erase_if(validTargets, [p](const GroupTarget& t) { return t.target.get() == p; });
            AddPlayer(2.5f);
            SeekNearestBlock();
            break;
        case GameState::EndLevel:
            if (Transform* p = PlayerTransform(); p && gameLevel)
                for (auto& b : gameLevel->blocks)
                    if (b && Vector3::Distance(b->transform()->position(), p->position()) <
                                 endGameCameraValidDistance)
                        validTargets.push_back({b->transform(), 1, 1});
            AddPlayer(2.5f);
            SetFramingSize(unzoomedFocusSize);
            break;
    }
}

void VirtualCameraController::AddPlayer(float weight) {
    playerTarget = {PlayerTransform(), weight, 1};
    validTargets.push_back(playerTarget);
    RefreshGroup();
}

void VirtualCameraController::RefreshGroup() {
    if (targetGroup) targetGroup->targets = validTargets;
}

void VirtualCameraController::SetFramingSize(float size) {
    if (_vcam) _vcam->groupFramingSize = size;
}

void VirtualCameraController::FixedUpdate() {
    if (IsActive() && playerTarget.target && isSeekingNearestBlock) SeekNearestBlock();
}

void VirtualCameraController::SeekNearestBlock() {
    Transform* p = PlayerTransform();
    if (!p || !gameLevel) return;
    Transform* tracked = currentNearestTarget.target.get();
    BlockController* trackedBlock = tracked ? tracked->GetComponent<BlockController>() : nullptr;
    float d;
    // With nothing tracked, or once the tracked block is lit, the distance resets to kFarAway so
    // that a replacement need not beat the old one.
    if (!tracked || (trackedBlock && trackedBlock->IsLit())) {
        RemoveFirst(tracked);
        d = kFarAway;
    } else {
        d = Vector3::Distance(p->position(), tracked->position());
    }
    currentNearestObjectDistance = d;

    BlockController* best = nullptr;
    float bestDistance = kFarAway;
    for (auto& b : gameLevel->blocks) {
        if (!b || b->IsLit()) continue;
        float bd = Vector3::Distance(p->position(), b->transform()->position());
        // On equal distances the block later in the level's list wins.
        if (bd <= bestDistance) {
            bestDistance = bd;
            best = b.get();
        }
    }
    // A new block must be closer by more than the tolerance, which stops the camera flicking
    // between two at similar distances. With a tolerance of 1 and the tracked block at 5, a rival
    // must be nearer than 4.
    if (!best || bestDistance >= currentNearestObjectDistance - distanceTollerance) return;
    if (tracked == best->transform()) {
        RefreshGroup();
        return;
    }
    RemoveFirst(tracked);
    currentNearestTarget = {best->transform(), 1, 1};
    validTargets.push_back(currentNearestTarget);
    RefreshGroup();
}

void VirtualCameraController::AnnounceBlockLit(BlockController* block) {
    if (!IsActive() || !block) return;
    // The block may already be listed as the nearest target, so it can appear twice. This entry
    // goes to the end, which is why RemoveAfter removes the last match and SeekNearestBlock the
    // first.
    validTargets.push_back({block->transform(), 1, 1});
    StartCoroutine(RemoveAfter(block->transform(), tempTargetTime));
    RefreshGroup();
}

// The Ref is held by value across the wait; if the block is destroyed meanwhile, it yields null
// and RemoveLast does nothing.
Routine VirtualCameraController::RemoveAfter(Ref<Transform> t, float seconds) {
    co_await WaitForSeconds{seconds};
    RemoveLast(t.get());
    RefreshGroup();
}

void VirtualCameraController::RemoveFirst(const Transform* t) {
    if (!t) {
        // A tracked block that is gone leaves an entry with no target.
        std::erase_if(validTargets, [](const GroupTarget& g) { return !g.target; });
        return;
    }
    // Removes a single entry, so a second one for the same block stays in the group.
    auto it = std::find_if(validTargets.begin(), validTargets.end(),
                           [t](const GroupTarget& g) { return g.target.get() == t; });
    if (it != validTargets.end()) validTargets.erase(it);
}

void VirtualCameraController::RemoveLast(const Transform* t) {
    if (!t) return;
    for (auto it = validTargets.rbegin(); it != validTargets.rend(); ++it) {
        if (it->target.get() == t) {
            // A reverse iterator's base() points one element past it, so stepping on once gives
            // the forward iterator of the match itself.
            validTargets.erase(std::next(it).base());
            return;
        }
    }
}

}  // namespace Sparkwell::Game
