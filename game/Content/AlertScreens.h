#pragma once

namespace engine {
class Transform;
}
namespace Sparkwell::UI {
class CanvasController;
}

namespace Sparkwell::Content {

// The alert window, the rate-us popup and the two notices that come over every screen: the
// no-connection notice ("NoInternetPrefab") and the publisher's rating prompt ("RateUsHud").
class AlertScreens {
public:
    // Registers the notices' templates.
    static void Register();
    // Builds the generic alert (the controller's `alert`) and the RateUs popup under the canvas.
    static void Build(UI::CanvasController* controller, engine::Transform* canvasRoot);
};

}  // namespace Sparkwell::Content
