#pragma once

namespace engine {
class Transform;
}

namespace Sparkwell::UI {
class CanvasController;
class UI_BoosterRVOffer;
}  // namespace Sparkwell::UI

namespace Sparkwell::Content {

// The booster screens: the pre-level popup with its booster buttons and locked hint, the
// booster-unlocked popup, the booster shop, and the level-end booster offer.
class BoosterScreens {
public:
    // Builds the three popups under the canvas root and lists them on the controller.
    static void Build(UI::CanvasController& controller, engine::Transform* canvasRoot);
    // The booster-for-a-video card, 804 wide and 210 high, hidden, for the level-end popup to place.
    static UI::UI_BoosterRVOffer* BuildRVOffer(engine::Transform* parent);
};

}  // namespace Sparkwell::Content
