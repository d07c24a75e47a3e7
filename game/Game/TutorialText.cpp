/*
 * Applies text, size and anchor to a text mesh, doing nothing without one.
 */
#include "game/Game/TutorialText.h"

#include <cmath>

#include "engine/render/TextMesh.h"

namespace Sparkwell::Game {

void TutorialText::Setup(const std::string& text, float fontSize, engine::Vector2 pivot) {
    if (!tutorialText) return;
    tutorialText->text = text;
    // One font-size unit is 0.16 world units of line height.
    tutorialText->fontSize = static_cast<int>(std::lround(fontSize * 10));
    tutorialText->characterSize = 0.16f;
    // Each axis is split into thirds, with rows counted from the top: pivot (0.5, 1) gives h = 1,
    // v = 0 and anchor 1.
    int h = pivot.x < 1.0f / 3 ? 0 : (pivot.x > 2.0f / 3 ? 2 : 1);
    int v = pivot.y < 1.0f / 3 ? 2 : (pivot.y > 2.0f / 3 ? 0 : 1);
    tutorialText->anchor = static_cast<engine::TextAnchor>(v * 3 + h);
}

}  // namespace Sparkwell::Game
