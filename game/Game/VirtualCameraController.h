#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/CameraTargetGroup.h"
#include "game/Game/GameState.h"
#include "game/Singletons/SingletonCreate.h"

namespace engine {
class Transform;
class VirtualCamera;
}  // namespace engine

namespace Sparkwell::Game {

class BlockController;
class GameLevel;

// A switchable second camera driver: puts the blocks and the player that matter in each game state
// into the virtual camera's target group, and keeps the nearest unlit block in it during play.
// While ISENABLED is off every operation returns at once.
class VirtualCameraController : public Singletons::SingletonCreate<VirtualCameraController> {
public:
    using GroupTarget = engine::CameraTargetGroup::Target;

    bool ISENABLED = false;
    engine::Ref<engine::CameraTargetGroup> targetGroup;
    engine::Ref<GameLevel> gameLevel;
    float tempTargetTime = 1;
    GameState currentGameState = GameState::WaitingInput;
    std::vector<GroupTarget> validTargets;
    bool isSeekingNearestBlock = false;
    GroupTarget playerTarget{};
    GroupTarget currentNearestTarget{};
    float distanceTollerance = 1;
    float currentNearestObjectDistance = 0;
    bool isInit = false;
    float unzoomedFocusSize = 0.6f;
    float zoomedFocusSize = 0.4f;
    float endGameCameraValidDistance = 40;

    void InitController(GameLevel* level);
    void Deactivate() { isInit = false; }
    void AnnounceGameState(GameState state);
    void AnnounceBlockLit(BlockController* block);
    float GetOrthoSize() const;
    // Enabled and initialised for the current level.
    bool IsActive() const { return ISENABLED && isInit; }

    void FixedUpdate() override;

private:
    void AddPlayer(float weight);
    void RefreshGroup();
    void SetFramingSize(float size);
    void SeekNearestBlock();
    void RemoveFirst(const engine::Transform* t);
    void RemoveLast(const engine::Transform* t);
    engine::Routine RemoveAfter(engine::Ref<engine::Transform> t, float seconds);
    engine::Transform* PlayerTransform() const;
    engine::Ref<engine::VirtualCamera> _vcam;
};

}  // namespace Sparkwell::Game
