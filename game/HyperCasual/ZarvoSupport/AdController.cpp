/*
 * Fits a rectangle to the banner state at the moment of the call; a later change needs another
 * call.
 */
#include "game/HyperCasual/ZarvoSupport/AdController.h"

#include "engine/core/Input.h"
#include "engine/ui/RectTransform.h"

namespace HyperCasual::ZarvoSupport {

void AdController::SetBannerAdArea(engine::RectTransform* rect) {
    if (!rect) return;
    int height = engine::Screen::height();
    int inset = isBannerVisible ? height / 11 : 0;
    engine::Vector2 min = rect->anchorMin();
    // Height 1920 gives 174 whole pixels, an anchor of 0.090625.
    min.y = height > 0 ? static_cast<float>(inset) / static_cast<float>(height) : 0.0f;
    rect->SetAnchorMin(min);
}

}  // namespace HyperCasual::ZarvoSupport
