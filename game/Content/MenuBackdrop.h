#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace Sparkwell::Content {

// The start screen's life: blocks drifting in the night sky, lighting up in turn, and the character
// hopping between them. Driven by real time, so it moves while the game is paused.
class MenuBackdrop : public engine::Behaviour {
public:
    struct Floater {
        engine::Ref<engine::RectTransform> rt;
        engine::Ref<engine::Image> image;
        engine::Vector2 home;
        float phase = 0, drift = 0, spin = 0;
        engine::Color color;
    };
    std::vector<Floater> floaters;
    engine::Ref<engine::RectTransform> character;
    engine::Vector2 characterHome;

    void Update() override;

private:
    float _t = 0;
};

}  // namespace Sparkwell::Content
