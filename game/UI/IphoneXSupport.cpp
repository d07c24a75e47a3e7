/*
 * Converts the screen's safe area into anchors, as fractions of the screen size, and gives them to
 * the HUD roots. Enabling the component runs this once when autoRun is set, and other code can
 * call ApplySafeArea again. When the anchors differ from the defaults, the squeeze items are
 * squeezed too.
 */
#include "game/UI/IphoneXSupport.h"

#include <cstdio>
#include <string>

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/UI/SqueezeForIphoneX.h"

namespace Sparkwell::UI {
using namespace engine;

namespace {
std::string TwoDecimals(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    return buf;
}
}  // namespace

void IphoneXSupport::OnEnable() {
    if (autoRun) ApplySafeArea();
}

bool IphoneXSupport::IsTablet(const Camera* camera) { return camera && camera->aspect() >= 0.75f; }

void IphoneXSupport::ApplySafeArea() {
    // Force wins when both debug flags are set.
    if (debugPreventApply && !debugForceApply) return;
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    // Guards the divisions below. On a 1000 by 2000 screen, a safe area from y 100 to 1900 gives
    // anchors 0.05 and 0.95.
    if (w <= 0 || h <= 0) return;
    Rect safe = Screen::safeArea();
    Vector2 anchorMin{safe.x / w, safe.y / h};
    Vector2 anchorMax{(safe.x + safe.width) / w, (safe.y + safe.height) / h};
    if (anchorMin.x <= 0) anchorMin.x = 0;
    if (anchorMin.y <= 0) anchorMin.y = 0;
    if (anchorMax.x >= 1) anchorMax.x = 1;
    if (anchorMax.y >= 1) anchorMax.y = 1;
    if (debugForceApply) {
        anchorMin.y = 34.0f / 812.0f;
        anchorMax.y = 0.945813f;
    }
    for (auto& rt : hudParents)
        if (rt) rt->SetAnchors(anchorMin, anchorMax);
    // The comparison is exact, so a full-screen safe area must come out as exactly 0 and 1.
    if (anchorMax != defaultMax || anchorMin != defaultMin)
        for (auto& item : squeezeItems)
            if (item) item->Squeeze();
    Log::Info("Set safe area anchorMin: x=" + TwoDecimals(anchorMin.x) + " y=" + TwoDecimals(anchorMin.y));
    Log::Info("Set safe area anchorMax: x=" + TwoDecimals(anchorMax.x) + " y=" + TwoDecimals(anchorMax.y));
}

}  // namespace Sparkwell::UI
