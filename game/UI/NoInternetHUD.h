#pragma once
#include <string>

#include "engine/core/Behaviour.h"

namespace Sparkwell::UI {

// The no-connection notice: an object made from the template "NoInternetPrefab" (its own
// canvas over every screen), tagged "noInternetHUD" while it exists; the back key or its button
// hides it.
class NoInternetHUD : public engine::Behaviour {
public:
    static inline const std::string path = "NoInternetPrefab";
    static inline const std::string tagName = "noInternetHUD";

    // Makes the notice from its template; logs and shows nothing when the template is missing.
    static void Show();
    void Hide();
    void HandleBackButton();

    void Update() override;
};

}  // namespace Sparkwell::UI
