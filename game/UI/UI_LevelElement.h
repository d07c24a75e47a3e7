#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Sprite;
class Text;
}  // namespace engine

namespace Sparkwell::UI {

// One numbered level button of the level grid, with its lock and stars.
class UI_LevelElement : public engine::Behaviour {
public:
    std::shared_ptr<engine::Sprite> starFilled;
    std::shared_ptr<engine::Sprite> starEmpty;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Text> text;
    engine::Ref<engine::GameObject> lockObject;
    std::vector<engine::Ref<engine::Image>> stars;

    void Setup(int levelIdx, std::function<void()> onClicked);
};

}  // namespace Sparkwell::UI
