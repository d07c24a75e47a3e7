#pragma once
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Sprite;
class SpriteRenderer;
class CircleCollider2D;
}  // namespace engine

namespace Sparkwell::Game {

class PlayerController;

// The glowing aura around the player while the aura booster is on.
class LightUpAura : public engine::Behaviour {
public:
    bool isActivated = false;
    engine::Ref<PlayerController> player;
    std::shared_ptr<engine::Sprite> orbSprite;
    std::shared_ptr<engine::Sprite> auraSprite;
    std::vector<engine::Ref<engine::GameObject>> orbs;
    int numberOfOrbs = 3;
    float auraSpeed = 6;
    float orbSpeed = 6;
    float currentAngle = 0;
    std::vector<engine::Color> colors;
    std::vector<engine::Color> currentActiveColors;
    engine::Ref<engine::GameObject> auraParticles;

    void InjectController(PlayerController* p) { player = p; }
    void CreateAura(std::shared_ptr<engine::Sprite> orb, std::shared_ptr<engine::Sprite> aura,
                    engine::GameObject* particles);
    // A null list counts as white.
    void ActivateAura(const std::vector<engine::Color>* activeColors);
    void DeactivateAura();
    void ShowAura();
    void HideAura();
    void ActivateOrbs();
    void ShowOrbs();
    void HideOrbs();

    void Update() override;
    // Entering colliders go to the player while the aura is on.
    void OnTriggerEnter2D(engine::Collider2D* other) override;

private:
    engine::SpriteRenderer* sprite();
    engine::CircleCollider2D* circle();
};

}  // namespace Sparkwell::Game
