#pragma once
#include <functional>

namespace engine {
class RectTransform;
}

namespace Sparkwell::UI {

// The publisher calls the menu screens make, each safe when the services are not there: an
// interstitial continues the flow whatever it does, and an absent facade never takes the back key.
struct MenuServices {
    enum class Interstitial { InScene, ReplayLevel, BackToMenu, Retry, Fail };
    // Runs `then` when the interstitial completes (at once without the services), whatever its result.
    static void ShowInterstitial(Interstitial where, std::function<void()> then);
    // A native ad for the screen (black = 1).
    static void ShowCustom(bool blackAD);
    static void SetBannerAdArea(engine::RectTransform* rect);
    // Whether the facade consumed the back key (an ad on screen).
    static bool HandleBackButton();
    static bool OnBackPressed();
};

}  // namespace Sparkwell::UI
