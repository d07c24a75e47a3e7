#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {

class RectTransform;

// The root of a screen-space user interface, drawn over the world. A root canvas (one with no
// canvas above it) covers the screen: its rectangle is the screen size divided by the scale
// factor, and its world space is screen pixels. A canvas nested in another one belongs to it,
// unless overrideSorting makes it a layer of its own, drawn and hit-tested by its sortingOrder.
// Put it on an object made with GameObject::CreateWith<RectTransform>.
class Canvas : public Behaviour {
public:
    int sortingOrder = 0;  // higher draws later, on top, and takes the pointer first
    bool overrideSorting = false;

    RectTransform* rectTransform() const;
    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    // Canvas units to screen pixels (from the CanvasScaler on the root canvas, else 1).
    float scaleFactor() const;

    // The device's safe area in screen pixels, and as anchors of a full-screen rectangle
    // (clamped to 0..1), for fitting HUD roots inside notches.
    static Rect safeArea();
    static void SafeAreaAnchors(Vector2& anchorMin, Vector2& anchorMax);

    // Fits a root canvas to the current screen and scaler; cheap when nothing changed.
    void Refresh();
    static void ForceUpdateCanvases();
    // The canvases that are layers (roots and overriding ones), active, in draw order.
    static std::vector<Canvas*> ActiveLayers();

    void OnEnable() override;
    void OnDisable() override;

private:
    float appliedScale_ = 1;
    int appliedWidth_ = -1, appliedHeight_ = -1;
    uint64_t registration_ = 0;
};

}  // namespace engine
