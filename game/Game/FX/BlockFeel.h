#pragma once
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class ParticleSystem;
class Renderer;
class Sprite;
class SpriteRenderer;
}  // namespace engine

namespace Sparkwell::Game {

class BlockController;

// How a block answers being lit and shows what kind it is, on its drawing only: a lit block pops
// (its drawing bounces), flashes a ring and bursts in its colour; a block that need not be lit
// is drawn ghostly; a bomb wears a fuse badge that blinks faster and faster once lit and shakes
// the screen when it blows; a force field's icon breathes inwards or outwards.
class BlockFeel : public engine::Behaviour {
public:
    engine::Ref<BlockController> block;
    // Art, set by the block template.
    std::shared_ptr<engine::Sprite> ringSprite, sparkSprite, bombSprite, glowSprite;
    // The dashed frame of a block that need not be lit: a tiled dash for boxes, a ring for circles.
    std::shared_ptr<engine::Sprite> dashSprite, dashRingSprite;

    static constexpr float kPopSeconds = 0.45f;
    // Drawing alpha of a block that need not be lit, unlit and lit.
    static constexpr float kOptionalAlphaUnlit = 0.42f, kOptionalAlphaLit = 0.7f;

    bool popping() const { return _popT < kPopSeconds; }
    bool armed() const { return _armed; }
    // Blinks per second of the lit bomb's badge now.
    float blinkRate() const;

    void Start() override;
    void OnDestroy() override;
    void Update() override;

private:
    void OnLitChanged();
    void Pop();
    void CollectRenderers();
    void ApplyLook();
    void BuildOptionalFrame();
    void MakePopParts();
    engine::Vector2 Extent() const;

    int _subscription = 0;
    bool _required = true, _ghosted = false, _popParts = false;
    bool _subscribed = false, _wasLit = false, _armed = false, _blown = false;
    float _popT = 10, _armT = 0, _time = 0;
    std::vector<engine::Ref<engine::Renderer>> _renderers;
    engine::Ref<engine::SpriteRenderer> _ring, _glow, _bomb, _bombFlash;
    engine::Ref<engine::ParticleSystem> _burst;
    engine::Ref<engine::Renderer> _fieldIcon;
    std::vector<engine::Ref<engine::SpriteRenderer>> _frame;
    bool _fieldInwards = false;
};

}  // namespace Sparkwell::Game
