#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class ParticleSystem;
class Sprite;
class SpriteRenderer;
}  // namespace engine

namespace Sparkwell::Game {

class PlayerController;
class SquashStretch;

// The player's moments, seen: the entrance out of the portal rings out, a death flashes red and
// shakes the camera a little, a win bursts over the whole level in the level's colours.
class PlayerFeel : public engine::Behaviour {
public:
    engine::Ref<PlayerController> player;
    engine::Ref<SquashStretch> squash;
    std::shared_ptr<engine::Sprite> ringSprite, sparkSprite;

    static constexpr float kEntranceSeconds = 0.5f;

    // Set by a win: the burst over the level (null before).
    engine::ParticleSystem* winBurst() const { return _winBurst.get(); }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    void OnStateChanged(int state);
    void Entrance();
    void Celebrate();
    int _subscription = 0;
    bool _portalWasActive = true;
    float _entranceT = 10;
    engine::Ref<engine::SpriteRenderer> _ring;
    engine::Ref<engine::ParticleSystem> _winBurst;
};

}  // namespace Sparkwell::Game
