#pragma once
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/Data/PooledObject.h"

namespace engine {
class TextMesh;
}

namespace Sparkwell::Game {

// A pooled world-space text placed next to a block or the player.
class TutorialText : public Data::PooledObject {
public:
    engine::Ref<engine::TextMesh> tutorialText;

    // Text, size (the level documents' font size units) and the anchor as fractions of the box.
    void Setup(const std::string& text, float fontSize, engine::Vector2 pivot);
};

}  // namespace Sparkwell::Game
