/*
 * Computes the scale that Canvas::Refresh applies and asks the canvas to refit when the scaler is
 * switched on or off.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

float CanvasScaler::ComputeScaleFactor(Vector2 screen) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1;
    if (screen.x <= 0 || screen.y <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
    // The smaller ratio keeps the whole reference area on screen.
    if (screenMatchMode == ScreenMatchMode::Expand)
        return std::min(screen.x / referenceResolution.x, screen.y / referenceResolution.y);
    float logW = std::log2(screen.x / referenceResolution.x);
    float logH = std::log2(screen.y / referenceResolution.y);
    float m = Mathf::Clamp01(matchWidthOrHeight);
    // Blending logarithms treats doubling and halving alike: ratios 2 and 0.5 at an even match
    // give 1, where a plain average gives 1.25.
    return std::exp2(logW + (logH - logW) * m);
}

void CanvasScaler::OnEnable() {
    if (auto* c = GetComponent<Canvas>()) c->Refresh();
}
void CanvasScaler::OnDisable() {
    if (auto* c = GetComponent<Canvas>()) c->Refresh();
}

}  // namespace engine
