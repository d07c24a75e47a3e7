#pragma once

namespace engine {
class Transform;
}

namespace Sparkwell::UI {
class CanvasController;
}

namespace Sparkwell::Content {

// Builds the "Skins" panel (the grid of characters with its information popup) under the canvas
// and lists it with the canvas controller.
struct SkinsScreen {
    static void Build(engine::Transform* canvasRoot, UI::CanvasController& controller);
    // The icons of the skins grid, drawn from each skin's model.
    static void RegisterIconMaker();
};

}  // namespace Sparkwell::Content
