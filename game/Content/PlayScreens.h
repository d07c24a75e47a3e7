#pragma once

namespace engine {
class Transform;
}

namespace Sparkwell::UI {
class CanvasController;
}

namespace Sparkwell::Content {

// The screens around play, built with the UI kit into the canvas and listed on its controller:
// the `Game` panel (HUD and tap hands), the `ReviveOffer` and the `GameEnded` popups.
class PlayScreens {
public:
    static void Build(engine::Transform* canvasRoot, UI::CanvasController& controller);
};

}  // namespace Sparkwell::Content
