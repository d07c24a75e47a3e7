#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Sprite;
class SpriteRenderer;
}  // namespace engine

namespace Sparkwell::Game {

class Wall;

// A wall that vanishes once jumped off looks brittle before it does (cracked and shimmering) and
// leaves a fading ghost when it goes.
class WallFeel : public engine::Behaviour {
public:
    engine::Ref<Wall> wall;
    std::shared_ptr<engine::Sprite> cracksSprite;  // tiled over the wall

    bool brittle() const { return _brittle; }

    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    void Refresh();
    bool _brittle = false, _started = false;
    float _time = 0;
    engine::Ref<engine::SpriteRenderer> _cracks;
};

}  // namespace Sparkwell::Game
