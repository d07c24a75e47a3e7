#pragma once

namespace engine {
class Transform;
}

namespace Sparkwell::UI {
class CanvasController;
}

namespace Sparkwell::Content {

// Builds the screens around play under the canvas and lists them with the controller: the start
// screen, the level grid, and the settings, pause, quit and information popups.
struct MenuScreens {
    static void Build(engine::Transform* canvasRoot, UI::CanvasController& controller);
};

}  // namespace Sparkwell::Content
