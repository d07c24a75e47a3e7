/*
 * Keeps one size for both the drawn tiles and the collision box, applied on Awake and again on
 * each load.
 */
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/Game/WallData.h"

namespace engine {
class SpriteRenderer;
class BoxCollider2D;
}  // namespace engine

namespace Sparkwell::Game {

// A plain tiled rectangle the player can cling to.
class Wall : public engine::Behaviour {
public:
    using WallData = Game::WallData;

    engine::Ref<engine::SpriteRenderer> sr;
    engine::Ref<engine::BoxCollider2D> boxCol;
    engine::Vector2 size{1, 1};
    bool disableOnJump = false;

    void Setup();
    void Load(const WallData& data);
    WallData GetWallData() const;
    engine::Rect worldRect() const;

    // Awake applies the size held at that moment; a later Load reuses the components found here.
    void Awake() override { Setup(); }
};

}  // namespace Sparkwell::Game
