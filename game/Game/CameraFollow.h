#pragma once
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/Singletons/SingletonScene.h"

namespace engine {
class Transform;
}

namespace Sparkwell::Game {

class BlockController;

// A slow follower: drifts its own object towards the middle of the player, the nearest unlit
// block and the last lit block the player touched.
class CameraFollow : public Singletons::SingletonScene<CameraFollow> {
public:
    engine::Ref<engine::Transform> target;
    engine::Ref<BlockController> lastTouched;
    engine::Ref<BlockController> nextBlock;

    void PlayerTouched(BlockController* block);
    // The nearest unlit block in the scene (planar distance to the target, or the origin).
    BlockController* FindNearestUnlitBlock() const;
    engine::Rect FramingRect() const;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
};

}  // namespace Sparkwell::Game
